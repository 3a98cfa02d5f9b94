#pragma once
// What the finance tests share: the suite's database with the program's
// whole schema, emptied of accounts, cash book, payment types, tills, cash
// accounts, credit balances, commissions and shifts before each test, with
// two payment types, people 5 (limit 1,000.00) and 6 (no limit), tills 3, 5,
// 8 and bank 9, and the cash accounts 1.01, 1.02 (transfer), 2.01 and the
// group 9; LancamentoBanco adds the card company 7 with its payment type
// "CC" at 2.5 % and the fee account 2.05.  Used by the *_test.cpp files only.

#include "finance/accounts/UFinanceiro.h"
#include "sale/TextosTeste.h"
#include "testsupport/ProdutosTeste.h"

namespace financeiroteste {

class TotaisBanco : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"livro_caixa", "contas", "tipo_pg", "operador_caixa", "caixas", "contas_caixa", "diferenca",
                          "comissoes", "entrada_operadores"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("DELETE FROM chaves_id");  // the keys start again with the emptied tables
    Exec("DELETE FROM configuracoes WHERE grupo = 'CONTAS'");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CH', 'CHEQUE', 2)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, limiteCredito) VALUES (5, 'COM LIMITE', 1000), "
         "(6, 'SEM LIMITE', 0)");
    Exec("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (3, 'C', 'TRES'), (5, 'C', 'CINCO'), "
         "(8, 'C', 'OITO'), (9, 'B', 'BANCO')");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
         "('1.01', 'VENDAS', 'L', 'C', 0), ('1.02', 'TRANSF ENTRADA', 'L', 'C', 1), "
         "('2.01', 'DESPESAS', 'L', 'D', 0), ('9', 'GRUPO', 'S', 'C', 0)");
  }
  void Conta(std::int64_t id, const char* tipo, const char* status, int pessoa, const QDate& vencimento,
             const char* valor, const char* baixa = nullptr) {
    Exec(QStringLiteral("INSERT INTO contas (idConta, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
                        "codTipoPg, valor, valBaixa, dtVencimento, dtBaixa, idCaixa, codContasCaixa) VALUES "
                        "(%1, '%2', '%3', %4, 1, 1, 'H', 'DN', %5, %5, '%6', %7, 3, NULL)")
             .arg(id)
             .arg(QLatin1String(tipo), QLatin1String(status))
             .arg(pessoa)
             .arg(QLatin1String(valor), vencimento.toString(Qt::ISODate),
                  baixa ? QStringLiteral("'%1'").arg(QLatin1String(baixa)) : QStringLiteral("NULL")));
  }
  void Livro(const char* tipo, const char* valor, const char* momento, int caixa, const char* conta,
             const char* tipoPg = "DN") {
    Exec(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, "
                        "codTipoPg) VALUES ('%1', '%2', %3, 'H', %4, %5, '%6')")
             .arg(QLatin1String(momento), QLatin1String(tipo), QLatin1String(valor))
             .arg(caixa)
             .arg(conta ? QStringLiteral("'%1'").arg(QLatin1String(conta)) : QStringLiteral("NULL"),
                  QLatin1String(tipoPg)));
  }
  static Currency C(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }
};

class LancamentoBanco : public TotaisBanco {
 protected:
  void SetUp() override {
    TotaisBanco::SetUp();
    if (HasFatalFailure()) return;
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (7, 'CARTOES SA')");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, idPessoa, taxa, tPag) VALUES ('CC', 'CARTAO', 7, 2.5, 3)");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES ('2.05', 'TAXAS', 'L', 'D')");
  }
  TLancamento Novo(const char* tipoPg = "DN") {
    TLancamento l(connection());
    l.IdPessoa = 5;
    l.IdCaixa = 3;
    l.IdOperador = 1;
    l.CodTipoPg = QString::fromLatin1(tipoPg);
    l.CodContasCaixa = "1.01";
    l.Historico = "VENDA 1";
    l.Valor = C("100");
    l.Origem = TTipoOrigem::toVenda;
    l.IdOrigem = 1;
    l.QtdeParcelas = 1;
    l.Parcela = 1;
    return l;
  }
};

}  // namespace financeiroteste
