#pragma once
// What the till tests share: the till control as the fiscal-printer till
// will be (its own clock, slips recorded or failing on demand), the till
// forms answered by the test, and the fixture - the program's schema with
// operators 1 ANA and 2 BIA, till 1 "CAIXA 1" beside the finance tills,
// payment type "01", and the five till cash accounts SUP, SAN, EST, BTE and
// BTS set in the settings.

#include "sale/till/UControleCaixa.h"

#include "core/UConstantes.h"
#include "finance/accounts/FinanceiroTeste.h"
#include "testsupport/DialogHook.h"

#include <gtest/gtest.h>

#include <functional>

namespace caixateste {
// The till control as the fiscal-printer till will be: its own clock, and
// slips that are recorded or fail on demand.
class CaixaTeste : public TControleCaixa {
 public:
  explicit CaixaTeste(QSqlDatabase c) : TControleCaixa(c) {}
  QDateTime agora{QDate(2026, 3, 2), QTime(10, 0)};
  QStringList impressos;
  QString falharEm;  // the slip that fails: "abertura", "fechamento", ...

  QDateTime GetDataHora() override { return agora; }
  void ImprimirAberturaCaixa(int Caixa) override { Imprimir(QStringLiteral("abertura %1").arg(Caixa)); }
  void ImprimirFechamentoCaixa(int Caixa, TSistemaOrigem) override { Imprimir(QStringLiteral("fechamento %1").arg(Caixa)); }
  void ImprimirDespesa(const QString& Descricao, int Caixa, const QDateTime&, Currency Valor, int, const QString&,
                       const QString&) override {
    Imprimir(QStringLiteral("despesa %1 %2 %3").arg(Descricao).arg(Caixa).arg(Valor.ToString(2)));
  }
  void ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, const QDateTime&, Currency Valor, int Origem, int Destino, int,
                                 const QString&, const QString&) override {
    Imprimir(QStringLiteral("%1 %2 %3>%4")
                 .arg(Tipo == TSuprimentoSangria::ssSangria ? QStringLiteral("sangria") : QStringLiteral("suprimento"),
                      Valor.ToString(2))
                 .arg(Origem)
                 .arg(Destino));
  }

 private:
  void Imprimir(const QString& s) {
    if (!falharEm.isEmpty() && s.startsWith(falharEm)) throw Exception(QStringLiteral("Impressora desligada."));
    impressos << s;
  }
};

// The cash-count and withdrawal forms, answered by the test.
class FormulariosTeste : public IFormulariosCaixa {
 public:
  std::function<bool(std::vector<TLinhaBatimento>&)> batimento;
  std::function<int(int, Currency)> sangria;
  bool BatimentoCaixa(int, std::vector<TLinhaBatimento>& linhas) override { return batimento && batimento(linhas); }
  int SangriaFechamento(int Caixa, Currency Valor) override { return sangria ? sangria(Caixa, Valor) : 0; }
  void VisualizarCaixa(const QStringList& linhas) override { vistos << linhas; }
  QList<QStringList> vistos;  // each report shown on the view form
};

class ControleCaixa : public financeiroteste::TotaisBanco {
 protected:
  void SetUp() override {
    TotaisBanco::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("DELETE FROM acesso_operadores WHERE idOperador IN (1, 2)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA'), (2, 'BIA', 'BIA')");
    Exec("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'CAIXA 1')");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('01', 'DINHEIRO 01', 1)");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
         "('SUP', 'SUPRIMENTO', 'L', 'C'), ('SAN', 'SANGRIA', 'L', 'D'), ('EST', 'ESTORNO', 'L', 'D'), "
         "('BTE', 'SOBRA', 'L', 'C'), ('BTS', 'FALTA', 'L', 'D')");
    Config("InfoGeral", "codContasCaixaSuprimento", "SUP");
    Config("InfoGeral", "codContasCaixaSangria", "SAN");
    Config("InfoGeral", "codContaCaixaEstorno", "EST");
    Config("InfoGeral", "codContasCaixaBatEntrada", "BTE");
    Config("InfoGeral", "codContasCaixaBatSaida", "BTS");
    // The till works as the data module's connection does.
    caixaConexao = db().connection(QStringLiteral("caixa"));
    testsupport::Exec(caixaConexao, "SET SESSION autocommit = 0");
    testsupport::Exec(caixaConexao, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    caixa = std::make_unique<CaixaTeste>(caixaConexao);
    auto f = std::make_unique<FormulariosTeste>();
    formularios = f.get();
    anteriores = SetFormulariosCaixa(std::move(f));
    IdCaixaAtual = 1;
  }
  void TearDown() override {
    if (caixaConexao.isValid()) caixaConexao.rollback();
    SetFormulariosCaixa(std::move(anteriores));
    IdCaixaAtual = 0;
    TotaisBanco::TearDown();
  }
  // A cash-book row on till `caixa` at the moment given ("hh:mm" of 2 March 2026).
  void Livro(const char* tipo, const char* valor, const char* hora, int caixa, const char* conta,
             const char* tipoPg = "DN", const QString& historico = QStringLiteral("H"), const char* doc = "") {
    Exec(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, "
                        "codTipoPg, docGerador) VALUES ('2026-03-02 %1:00', '%2', %3, '%4', %5, %6, '%7', '%8')")
             .arg(QLatin1String(hora), QLatin1String(tipo), QLatin1String(valor), historico)
             .arg(caixa)
             .arg(conta ? QStringLiteral("'%1'").arg(QLatin1String(conta)) : QStringLiteral("NULL"),
                  QLatin1String(tipoPg), QLatin1String(doc)));
  }
  // A shift opened at 8:00 on 2 March 2026.
  void Aberto(int caixaId, int operador = 1) {
    Exec(QStringLiteral("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
                        "VALUES (getId('entrada_operadores'), %1, %2, '2026-03-02 08:00:00')")
             .arg(caixaId)
             .arg(operador));
  }
  QStringList Turnos() {
    return Linhas("SELECT CONCAT_WS(' | ', idCaixa, idOprAbertura, dtHrEntrada, IFNULL(idOprFechamento, '-'), "
                  "IFNULL(dtHrSaida, '-')) FROM entrada_operadores ORDER BY idEntradaOperador");
  }
  QStringList LivroCaixa() {
    return Linhas("SELECT CONCAT_WS(' | ', idCaixa, tipo, valor, codTipoPg, IFNULL(codContasCaixa, '-'), historico, "
                  "caixa) FROM livro_caixa WHERE historico <> 'H' ORDER BY idLivroCaixa");
  }
  Currency Saldo(const char* tipoPg, int caixaId) {
    return caixa->LimiteSangriaDespesa(QString::fromLatin1(tipoPg), caixaId);
  }

  QSqlDatabase caixaConexao;
  std::unique_ptr<CaixaTeste> caixa;
  FormulariosTeste* formularios = nullptr;
  std::unique_ptr<IFormulariosCaixa> anteriores;
};
}  // namespace caixateste
