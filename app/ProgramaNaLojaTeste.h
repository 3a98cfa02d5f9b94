#pragma once
// What the road tests of a shop's program share: the sale fixture's product,
// till and printer on a database of the test server, the company file of
// the station pointing at it, the program put together by its own wiring
// (InstalarPrograma), started through its start-up check, a counter sale of
// one unit paid in cash, and the program closed.  The file dialogs answer
// with arquivoBackup.  Used by *_test.cpp only.

#include "app/LojaNovaTeste.h"
#include "app/UInstalarPrograma.h"
#include "testsupport/PrivateTemp.h"
#include "core/UFuncoesBanco.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "sale/till/UControleCaixa.h"
#include "schema/forms/UfrmBackupRestore.h"
#include "shell/forms/UDM1.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>

#include <memory>
#include <optional>

namespace programanalojateste {

class ProgramaNaLoja : public vendabalcaoteste::FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102' WHERE idProduto = 1");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 1");
    ASSERT_TRUE(connection().commit());
    PrepararLoja();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(pastaPrograma.isValid());
    pastaDoTeste.emplace("TARV_PASTA_PROGRAMA", QFile::encodeName(pastaPrograma.path()));
    qputenv("TARV_BASE_REFERENCIA", (db().name() + QStringLiteral("_ref")).toLatin1());
    // The company file of the shop, with the station's till and printer.
    estacao.reset();
    lojanovateste::ArquivoDaEmpresa(pastaPrograma.path(), BancoDaLoja(), testsupport::TestServer());
    AcrescentarAoArquivoDaEmpresa("\n[InfoGeral]\nidCaixa=3\nBackupAutomatico=0\n[MiniImpressora]\nfabricante=1\n"
                                  "ImpComprovante=1\n[ECF]\nimpressora=-1\n");
    if (HasFatalFailure()) return;
    InstalarPrograma();
    anteriores = SetSelecionarArquivo([this](const TDialogoArquivo&, QString& escolhido) {
      escolhido = arquivoBackup;
      return true;
    });
  }
  void TearDown() override {
    tela.reset();
    dm.reset();
    SetSelecionarArquivo(anteriores);
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    pastaDoTeste.reset();
    qunsetenv("TARV_BASE_REFERENCIA");
    FinalizarBalcao::TearDown();
  }
  // Sections added at the end of the shop's company file (the test plays the
  // installer that wrote it).
  void AcrescentarAoArquivoDaEmpresa(const QByteArray& secoes) {
    QFile cfg(QDir(pastaPrograma.path()).filePath(QStringLiteral("TARV Loja.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::Append));
    ASSERT_EQ(cfg.write(secoes), secoes.size());
    cfg.close();
  }
  // The shop's database besides the sale fixture's rows, made before the
  // company file points at BancoDaLoja().
  virtual void PrepararLoja() {}
  virtual QString BancoDaLoja() const { return db().name(); }

  // The program started through its start-up check; false when it refused.
  bool Iniciar() {
    dm = std::make_unique<TDM1>();
    dm->Terminar = [] {};
    dm->ChkBanco();
    if (!ConexaoOk) return false;
    QSqlDatabase c = dm->ZConnection();
    IdOperadorLogado = QStringLiteral("1");
    NomeOperadorLogado = QStringLiteral("ANA");
    DefinirUsuarioSessao(c, IdOperadorLogado, NomeOperadorLogado);
    return true;
  }
  // The program closed, as main closes it.
  void Encerrar() {
    tela.reset();
    vendabalcaoteste::EncerrarControleCaixa();
    TControleCaixa::DeleteInstance();
    dm.reset();
  }
  // One unit of product 1 sold at the counter (at valor) and paid in cash on
  // the program's connection; the messages shown besides the payment's question.
  QStringList Vender(const char* valor = "10") {
    QSqlDatabase c = dm->ZConnection();
    hook.clear();
    vendabalcaoteste::ReiniciarControleCaixa(c);
    tela = std::make_unique<TfrmVendaBalcao>(c);
    tela->SetVenda(std::make_unique<TVenda>(c, TModoVenda::VendaBalcao));
    tela->resize(1024, 700);
    tela->show();
    formsteste::Processar();
    tela->IniciarVenda();
    tela->AdicionarItem(vendabalcaoteste::ItemProduto1(valor));
    tela->AtualizarTotais();
    formsteste::Tecla(tela->edtLancamento, Qt::Key_F6);
    QStringList r = Avisos();
    if (!tela->Itens().empty()) r << QStringLiteral("a venda ficou aberta na tela");
    tela.reset();
    return r;
  }
  // The restore window's restore of arquivoBackup, its question answered
  // yes; the window stays open for the caller to close.
  TfrmRestore* Restaurar() {
    hook.clear();
    auto* janela = new TfrmRestore(dm->ZConnection());
    janela->show();
    janela->BitBtn1->click();
    hook.Answer(IDYES);  // "... Deseja restaurar?"
    janela->btnRestore->click();
    return janela;
  }
  // A value read on the program's connection.
  QString Valor(const QString& sql) {
    QSqlQuery q(dm->ZConnection());
    if (!q.exec(sql)) return q.lastError().text();
    return q.next() ? q.value(0).toString() : QStringLiteral("<nada>");
  }

  QTemporaryDir pastaPrograma;
  std::optional<testsupport::TVariavelDeAmbiente> pastaDoTeste;
  QString arquivoBackup;
  TSelecionarArquivo anteriores;
  std::unique_ptr<TDM1> dm;
};

}  // namespace programanalojateste
