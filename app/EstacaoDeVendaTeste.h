#pragma once
// A till of its own process, as the tests of several stations run it: the
// connection as the program's data module opens it, the program wired as it
// wires itself, and the counter-sale screen whose cashier takes the cash at
// once.  Used by *_test.cpp.

#include "app/UInstalarPrograma.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"

#include <QtSql/QSqlDatabase>

#include <memory>

namespace estacaodevenda {

// The session set as the data module sets it (read committed, no
// autocommit), InstalarPrograma, the operator logged in, and the station on
// till `caixa` without a receipt printer (its settings file, kept while the
// till works).
inline std::unique_ptr<devtest::EstacaoTeste> PrepararEstacao(QSqlDatabase& c, int caixa) {
  testsupport::Exec(c, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
  testsupport::Exec(c, "SET SESSION autocommit = 0");
  IdOperadorLogado = QStringLiteral("1");
  NomeOperadorLogado = QStringLiteral("ANA");
  DefinirUsuarioSessao(c, IdOperadorLogado, NomeOperadorLogado);
  InstalarPrograma();
  IdCaixaAtual = caixa;
  return std::make_unique<devtest::EstacaoTeste>(
      QStringLiteral("[InfoGeral]\nidCaixa=%1\n[MiniImpressora]\nfabricante=3\nImpComprovante=1\n").arg(caixa).toUtf8());
}

// The counter-sale screen on c, shown, its cashier taking the cash at once
// (the payment window's question answered through hook); FecharTela ends it.
inline std::unique_ptr<TfrmVendaBalcao> TelaPagaEmDinheiro(QSqlDatabase& c, testsupport::DialogHook& hook) {
  TfrmVendaBalcao::DefinirExecucaoPagamento([&hook](TfrmFinalizaVendaBalcao& f) {
    f.show();
    formsteste::Processar();
    hook.Answer(IDYES);  // "Deseja pagar?"
    f.BtnPagarClick();
    return f.result();
  });
  vendabalcaoteste::ReiniciarControleCaixa(c);
  auto tela = std::make_unique<TfrmVendaBalcao>(c);
  tela->SetVenda(std::make_unique<TVenda>(c, TModoVenda::VendaBalcao));
  tela->resize(1024, 700);
  tela->show();
  formsteste::Processar();
  return tela;
}

// The screen closed, the payment and the till control as they were.
inline void FecharTela(std::unique_ptr<TfrmVendaBalcao>& tela) {
  tela.reset();
  TfrmVendaBalcao::DefinirExecucaoPagamento(nullptr);
  vendabalcaoteste::EncerrarControleCaixa();
}

}  // namespace estacaodevenda
