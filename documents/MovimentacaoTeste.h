#pragma once
// What the tests of the fiscal movements share: the suite's database with the
// program's whole schema, emptied of sales, products, movements and series
// before each test; the company, the operator and the CFOPs the movements
// use; sales built line by line; and a clock the test sets.  Used by the
// *_test.cpp files only.

#include "core/UConstantes.h"
#include "documents/uBloMovimentacao.h"
#include "sale/VendasTeste.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoVenda.h"

#include <memory>

namespace movimentacaoteste {

inline Currency Moeda(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }

class BancoMovimentacao : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"notas_referenciadas", "aidfs", "aliquotas"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("DELETE FROM configuracoes WHERE grupo IN ('NFCE')");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0), ('5405', 'VENDA ST', 0), "
         "('5949', 'OUTRA SAIDA', 1)");
    Empresa = TEmpresa();
    Empresa.CNPJ = QStringLiteral("11.222.333/0001-81");
    Empresa.CodCidade = QStringLiteral("3550308");
    Empresa.CRT = 3;
    Empresa.Ambiente = 2;
    IdOperadorLogado = QStringLiteral("1");
    cliente.ForceId(0);
    venda.Cliente = &cliente;
  }
  void TearDown() override {
    Empresa = TEmpresa();
    IdOperadorLogado.clear();
    BancoVenda::TearDown();
  }

  // A product of group 1 with its fiscal columns (names, then values).
  void Fiscal(int id, const char* nome, const char* colunas, const char* valores) {
    Produto(id, QString::fromUtf8(nome), QStringLiteral("10"), QString::fromLatin1(colunas), QString::fromUtf8(valores));
  }
  // A product with every CST, ICMS 18 %, PIS 1.65 %, COFINS 7.6 %.
  void Tributado(int id, const char* nome = "PRODUTO", const char* cfop = "'5102'") {
    Fiscal(id, nome, "cstICMS, cstPIS, cstCOFINS, cstIPI, pICMS, pPIS, pCOFINS, codCfop",
           (QByteArray("'00', '01', '01', '53', 18, 1.65, 7.6, ") + cfop).constData());
  }

  TItemVendaDto* Linha(std::int64_t produto, const char* qtde, const char* valUn, const char* tipo = "P",
                       const char* cancelado = "N") {
    auto* l = new TItemVendaDto();
    l->IdItem = venda.Itens.Count() + 1;
    l->IdProduto = produto;
    l->IdEstoque = 1;
    l->Nome = QStringLiteral("ITEM");
    l->Qtde = Moeda(qtde);
    l->ValUn = Moeda(valUn);
    l->Tipo = QString::fromLatin1(tipo);
    l->Cancelado = QString::fromLatin1(cancelado);
    venda.Itens.Add(l);
    return l;
  }

  // A business object on the suite's connection, on the test's clock.
  std::unique_ptr<TMovimentacaoBlo> Blo(QSqlDatabase c = QSqlDatabase()) {
    auto b = std::make_unique<TMovimentacaoBlo>(c.isValid() ? c : connection());
    b->SetRelogio([this] { return agora; });
    return b;
  }
  // The sale as the counter sale saves it: exit, purpose 1, situation given.
  TReturnBoolean GravarVenda(TMovimentacaoBlo& b, TTipoNota tipo, const char* stMov = "M") {
    TReturnBoolean r = b.SetVenda(&venda, tipo);
    if (r.HasError) return r;
    b.SetModo(TModoMov::mmSaida);
    b.SetFinNFe(1);
    b.Registro().StMov = QString::fromLatin1(stMov);
    return b.Gravar();
  }
  QString Estoque(int produto) {
    return Valor(QStringLiteral("SELECT estoque FROM produtos_estoque WHERE idProduto = %1").arg(produto));
  }

  QDateTime agora{QDate(2026, 3, 14), QTime(10, 15)};
  TPessoaDto cliente{QSqlDatabase()};
  TVendaDto venda;
};

}  // namespace movimentacaoteste
