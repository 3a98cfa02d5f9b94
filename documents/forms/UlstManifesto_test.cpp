// The manifest list as the menu opens it: the month's manifests by
// situation and their colours, and every action a manifest's state or the
// operator's answer refuses before the emitter is asked: emission of an
// emitted, closed or cancelled one, a file still waiting for the outside
// emitter, deletion, DAMDFE and mail of one being assembled, a bad address,
// the cancellation's time limit and reason, the closing without a city.

#include "documents/forms/ManifestoTeste.h"
#include "documents/EmissorPastasTeste.h"
#include "documents/uEmissorMDFe.h"
#include "documents/uEnviosNFe.h"

#include "shell/UConsultasDM1.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

using formsteste::Processar;

const QString kChaveMontando = QStringLiteral("41261278393592000146580010000000441000000440");

class ListaManifesto : public manifestoteste::TelasManifesto {
 protected:
  void Preparar() override {
    TelasManifesto::Preparar();
    Sql(QStringLiteral("INSERT INTO manifesto (idManifesto, situacao, chaveMDFe, dtEmissao, hrEmissao, tpEmit, idAidf, "
                       "numMDF) VALUES (1, 'A', '%1', '2026-12-10', '02:00:00', 2, 5, 41), "
                       "(2, 'E', '', '2026-12-01', '08:00:00', 2, 5, 40), (3, 'C', '', '2026-12-31', '08:00:00', 2, 5, 39), "
                       "(4, 'M', '%2', '2026-12-05', '08:00:00', 2, 5, 44), (5, 'A', '', '2026-11-30', '08:00:00', 2, 5, 38)")
            .arg(manifestoteste::ComDigito(QStringLiteral("4126127839359200014658001000000041100000004")), kChaveMontando));
  }
  TlstManifesto* Lista() {
    auto* l = Abrir<TlstManifesto>("TlstManifesto");
    return l;
  }
  QStringList Ids() {
    QStringList r;
    TQuery* q = consultas->zqManifesto;
    for (int i = 0; i < q->RecordCount(); ++i)
      r << q->ValorNaLinha(i, q->FieldByName(QStringLiteral("idManifesto")).Index()).toString();
    return r;
  }
  void Em(int id) { ASSERT_TRUE(consultas->zqManifesto->Locate(QStringLiteral("idManifesto"), id)) << id; }
};

TEST_F(ListaManifesto, TheMonthsManifestsBySituationAndTheirColours) {
  TlstManifesto* l = Lista();
  ASSERT_TRUE(l);
  Olhar(l, "lista");
  EXPECT_EQ(l->windowTitle(), QString::fromUtf8("Lista de Manifesto Eletrônico"));
  EXPECT_EQ(l->dtpInicio->date(), QDate(2026, 12, 1));
  EXPECT_EQ(l->dtpFim->date(), QDate(2026, 12, 31));
  EXPECT_EQ(Ids(), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(l->CorDaLinha(0), QColor(Qt::blue));
  EXPECT_EQ(l->CorDaLinha(1), QColor(Qt::darkGreen));
  EXPECT_EQ(l->CorDaLinha(2), QColor(Qt::red));
  EXPECT_FALSE(l->CorDaLinha(3).isValid());
  const std::pair<int, QStringList> situacoes[] = {{1, {"4"}}, {2, {"1"}}, {3, {"2"}}, {4, {"3"}}, {0, {"1", "2", "3", "4"}}};
  for (const auto& [i, ids] : situacoes) {
    l->cbSituacao->setCurrentIndex(i);
    EXPECT_EQ(Ids(), ids) << l->cbSituacao->currentText().toStdString();
  }
  l->dtpInicio->setDate(QDate(2026, 11, 30));
  EXPECT_EQ(Ids(), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(ListaManifesto, WhatTheStateOrTheAnswerRefuses) {
  TlstManifesto* l = Lista();
  ASSERT_TRUE(l);
  // Emission of what was emitted, closed or cancelled changes nothing.
  const std::pair<int, const char*> emitidos[] = {
      {1, "O MDFe já foi Emitido."}, {2, "O MDFe já foi encerrado."}, {3, "O MDFe já foi cancelado."}};
  for (const auto& [id, texto] : emitidos) {
    Em(id);
    l->btnMDFeClick();
    EXPECT_EQ(Ultimo(), QString::fromUtf8(texto)) << id;
  }
  EXPECT_EQ(Valor("SELECT GROUP_CONCAT(CONCAT(situacao, dtEmissao) ORDER BY idManifesto) FROM manifesto WHERE idManifesto <= 3"),
            QStringLiteral("A2026-12-10,E2026-12-01,C2026-12-31"));

  // The outside emitter still holds the manifest's file in a subfolder of its waiting folder.
  QTemporaryDir aguardando;
  ASSERT_TRUE(QDir(aguardando.path()).mkpath(QStringLiteral("lote7")));
  QFile pendente(aguardando.filePath(QStringLiteral("lote7/") + kChaveMontando + QStringLiteral("-mdfe.xml")));
  ASSERT_TRUE(pendente.open(QIODevice::WriteOnly));
  pendente.close();
  Empresa.Aguardando = aguardando.path() + QLatin1Char('/');
  Em(4);
  l->btnMDFeClick();
  EXPECT_EQ(Ultimo(), QStringLiteral("MDFe aguardando processamento."));
  EXPECT_EQ(Valor("SELECT CONCAT(dtEmissao, ' ', hrEmissao) FROM manifesto WHERE idManifesto = 4"),
            QStringLiteral("2026-12-05 08:00:00"));

  // A manifest being assembled is neither printed nor mailed; its key is copied.
  hook->clear();
  l->BtnPrintDamdfeClick();
  l->cxButton1Click();
  EXPECT_TRUE(hook->texts().isEmpty()) << Textos();
  EXPECT_TRUE(prompts.isEmpty());
  l->BitBtn3Click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), kChaveMontando);

  // An emitted one is not deleted, without a word.
  Em(1);
  l->BtnDeleteClick(l->BtnDelete);
  EXPECT_TRUE(hook->texts().isEmpty()) << Textos();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM manifesto WHERE idManifesto = 1"), QStringLiteral("1"));

  // The address: asked again while empty, refused when it is none.
  respostas = {QStringLiteral("   "), QStringLiteral(" nao-e-email ")};
  l->cxButton1Click();
  EXPECT_EQ(prompts, (QStringList{QString::fromUtf8("Lista de Manifesto Eletrônico|Informe o email."),
                                  QString::fromUtf8("Lista de Manifesto Eletrônico|Informe o email.")}));
  EXPECT_EQ(Ultimo(), QString::fromUtf8("Email Inválido."));

  // Cancellation: within the seven hours, not at eight; never of what was closed or cancelled.
  agora = QDateTime(QDate(2026, 12, 10), QTime(9, 0, 59));
  l->BitBtn2Click();
  EXPECT_EQ(dialogos, QStringList{QStringLiteral("Cancelamento de MDFe")});
  agora = QDateTime(QDate(2026, 12, 10), QTime(10, 0));
  l->BitBtn2Click();
  EXPECT_EQ(Ultimo(), QString::fromUtf8("Uma MDFe só pode ser cancelada em até 7 horas apos sua emissão."));
  EXPECT_EQ(dialogos.size(), 1);
  for (const auto& [id, texto] : {std::pair{2, "O MDFe já foi encerrado."}, std::pair{3, "O MDFe já foi cancelado."}}) {
    Em(id);
    l->BitBtn2Click();
    EXPECT_EQ(Ultimo(), QString::fromUtf8(texto)) << id;
    l->BitBtn4Click();
    EXPECT_EQ(Ultimo(), QString::fromUtf8(texto)) << id;
  }
  EXPECT_EQ(dialogos.size(), 1);

  // The reason: 15 to 1000 characters; then the question (answered No).
  Em(1);
  agora = QDateTime(QDate(2026, 12, 10), QTime(3, 0));
  const QString curto = QString::fromUtf8("Erro de digitaç");  // 15 characters
  const struct {
    QString motivo;
    const char* visto;
  } motivos[] = {{curto.left(14), "O texto deve conter no mínimo 15 e no máximo 1000 caracteres."},
                 {curto, "Deseja realmente cancelar essa MDFe?"},
                 {QString(1001, QLatin1Char('x')), "O texto deve conter no mínimo 15 e no máximo 1000 caracteres."}};
  for (const auto& m : motivos) {
    modal = [&m](QDialog& d) {
      auto* c = dynamic_cast<TfrmCancelaMDFe*>(&d);
      EXPECT_TRUE(c);
      if (!c) return int(QDialog::Rejected);
      EXPECT_EQ(c->edtChave->text().size(), 44);
      c->mmMotivo->setPlainText(m.motivo);
      c->btnCancelarClick();
      return int(QDialog::Rejected);
    };
    l->BitBtn2Click();
    EXPECT_EQ(Ultimo(), QString::fromUtf8(m.visto)) << m.motivo.size();
  }
  EXPECT_EQ(Valor("SELECT situacao FROM manifesto WHERE idManifesto = 1"), QStringLiteral("A"));

  // Closing needs the city.
  modal = [](QDialog& d) {
    auto* e = dynamic_cast<TfrmEncerraMDFe*>(&d);
    EXPECT_TRUE(e);
    if (e) e->btnEncerrarClick();
    return int(QDialog::Rejected);
  };
  l->BitBtn4Click();
  EXPECT_EQ(dialogos.last(), QStringLiteral("Encerramento de MDFe"));
  EXPECT_EQ(Ultimo(), QStringLiteral("Selecione a cidade de encerramento do MDFe."));
}

TEST_F(ListaManifesto, TwoStationsNeverTakeOneNumber) {
  // This station read 41; meanwhile the other one took 42: nothing is taken here.
  QSqlDatabase outra = connection();
  testsupport::Exec(outra, QStringLiteral("UPDATE aidfs SET ultimoNumero = 42 WHERE idAidf = 5"));
  try {
    ::TelasManifesto::TomarNumeroMDF(App(), 5, QVariant(41));
    ADD_FAILURE() << "a number was taken over the other station's";
  } catch (const std::exception& e) {
    EXPECT_EQ(MensagemDe(e), QString::fromUtf8("A AIDF foi alterada por outra estação. Tente novamente."));
  }
  EXPECT_EQ(NaTela("SELECT ultimoNumero FROM aidfs WHERE idAidf = 5"), QStringLiteral("42"));
  EXPECT_EQ(::TelasManifesto::TomarNumeroMDF(App(), 5), 43);
  // A series never used starts at 1.
  Sql("UPDATE aidfs SET ultimoNumero = NULL WHERE idAidf = 5");
  EXPECT_EQ(::TelasManifesto::TomarNumeroMDF(App(), 5), 1);
  Sql("ROLLBACK");
}

}  // namespace

#include "shell/UControleAcesso.h"

namespace {

TEST_F(ListaManifesto, TheListsRightsApplyToItsButtons) {
  // Nobody logged in: no right; the list's registered buttons are disabled,
  // the others are not.
  TControleAcesso ca{QSqlDatabase()};
  for (const char* b : {"BtnAdd", "BtnEdit", "BtnDelete", "btnMDFe", "BitBtn4", "BitBtn2"})
    ca.RegistrarControle(QStringLiteral("lstManifesto"), QString::fromLatin1(b), QString::fromLatin1(b));
  FormBase::SetControleAcesso(&ca);
  TlstManifesto* l = Lista();
  FormBase::SetControleAcesso(nullptr);
  ASSERT_TRUE(l);
  for (QPushButton* b : {l->BtnAdd, l->BtnEdit, l->BtnDelete, l->btnMDFe, l->BitBtn4, l->BitBtn2})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  for (QPushButton* b : {l->BitBtn3, l->cxButton1, l->btnSituacaoServico}) EXPECT_TRUE(b->isEnabled());
}

}  // namespace

namespace {

TEST_F(ListaManifesto, NoEmissionOverAnotherScreensOpenWork) {
  TlstManifesto* l = Lista();
  ASSERT_TRUE(l);
  QObject outra;
  FormBase::TTransacaoTela trabalho(App(), &outra, QString::fromUtf8("Ficha de Serviços"));
  Em(4);
  hook->clear();
  l->btnMDFeClick();
  EXPECT_TRUE(Ultimo().contains(QString::fromUtf8("Ficha de Serviços"))) << Textos();
  EXPECT_EQ(NaTela("SELECT CONCAT(situacao, dtEmissao, ' ', numMDF) FROM manifesto WHERE idManifesto = 4"),
            QStringLiteral("M2026-12-05 44"));
}

}  // namespace

namespace {

// A cancel clicked in the list whose answer was lost (the query after it
// unanswered too), the program started again, then "Encerrar MDFe" clicked:
// the manifest is settled first, by its situation at the authority through
// the monitor; found cancelled it is stored so, with the reason sent and
// the processed event, no closing goes, and its NF-e are free again for
// another manifest.  A closing lost the same way is settled by the next
// "Cancelar MDFe" click.
TEST_F(ListaManifesto, AnEventClickedAfterALostOneSettlesTheManifestFirst) {
  using emissorpastasteste::MonitorDosEventos;
  // The key of the authorised manifest of the component's fixtures.
  const QString kChaveMDFe = QStringLiteral("41190678393592000146580010000012341102938497");
  const QString motivo = QStringLiteral("Carga nao embarcada por falta de espaco");
  for (const bool cancelamentoPerdido : {true, false}) {
    SCOPED_TRACE(cancelamentoPerdido ? "lost cancel, then closing" : "lost closing, then cancel");
    emissorpastasteste::PastasEmissor pastas;
    pastas.Preparar(App(), 2);
    Sql("DELETE FROM nfe_eventos");
    Sql(QStringLiteral("UPDATE manifesto SET situacao = 'A', chaveMDFe = '%1', dtEmissao = '2026-12-17', hrEmissao = "
                       "'09:00:00', motivoCancelamento = NULL WHERE idManifesto = 90")
            .arg(kChaveMDFe));
    Sql("COMMIT");
    agora = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
    {
      // The manifest as the store keeps it.
      TEmissorMDFe& e = TEmissorMDFeFactory::GetEmissorMDFe(App(), uEmissorMDFe::toEmissao);
      const QString arquivo = e.CaminhoArquivoPelaChave(uEmissorMDFe::txMDFe, kChaveMDFe).Value;
      QDir().mkpath(QFileInfo(arquivo).path());
      QFile::remove(arquivo);
      ASSERT_TRUE(QFile::copy(QStringLiteral(TARV_SOURCE_DIR "/dfe/mdfe/testdata/mdfeProc-rodo-300.xml"), arquivo));
    }
    MonitorDosEventos autoridade(pastas.programa, pastas.Raiz() + QStringLiteral("Monitor/"));
    autoridade.documento = QStringLiteral("MDFe");
    autoridade.falha = MonitorDosEventos::Perdida;
    autoridade.semSituacao = 1;
    autoridade.Ligar();
    const auto livreParaOutro = [this] {
      return Valor("SELECT COUNT(*) FROM nfe_manifesto n JOIN cidade_manifesto cm ON (cm.idCidadeManifesto = "
                   "n.idCidadeManifesto) JOIN manifesto ma ON (ma.idManifesto = cm.idManifesto) WHERE "
                   "n.idMovimentacao = 103 AND ma.situacao NOT IN ('C', 'R')") == QLatin1String("0");
    };
    TlstManifesto* l = Lista();
    ASSERT_TRUE(l);
    l->cbSituacao->setCurrentIndex(0);
    l->dtpInicio->setDate(QDate(2026, 12, 1));
    Em(90);
    modal = [&](QDialog& d) {
      if (auto* c = dynamic_cast<TfrmCancelaMDFe*>(&d)) {
        c->mmMotivo->setPlainText(motivo);
        hook->Answer(IDYES);
        c->btnCancelarClick();
      } else if (auto* f = dynamic_cast<TfrmEncerraMDFe*>(&d)) {
        escolhas = {QStringLiteral("RJ")};
        f->btnCidadeClick();
        hook->Answer(IDYES);
        f->btnEncerrarClick();
      }
      return int(QDialog::Rejected);
    };
    if (cancelamentoPerdido)
      l->BitBtn2Click();
    else
      l->BitBtn4Click();
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("continua pendente"))) << Textos();
    EXPECT_EQ(QStringLiteral("A"), Valor("SELECT situacao FROM manifesto WHERE idManifesto = 90"));
    EXPECT_FALSE(livreParaOutro());
    // Started again; the other event clicked.
    TEmissorMDFe::DeleteInstance();
    const int abertos = int(dialogos.size());
    Em(90);
    if (cancelamentoPerdido)
      l->BitBtn4Click();
    else
      l->BitBtn2Click();
    EXPECT_EQ(abertos, int(dialogos.size())) << dialogos.join(u',').toStdString();
    EXPECT_EQ(1, autoridade.pedidos);
    ASSERT_EQ(1u, autoridade.eventos.size());
    EXPECT_EQ(cancelamentoPerdido ? QStringLiteral("C") : QStringLiteral("E"),
              Valor("SELECT situacao FROM manifesto WHERE idManifesto = 90"));
    EXPECT_TRUE(Ultimo().contains(QStringLiteral("enviado antes sem resposta, está registrado na SEFAZ"))) << Textos();
    EXPECT_EQ(cancelamentoPerdido, livreParaOutro());
    if (cancelamentoPerdido)
      EXPECT_EQ(motivo.left(50), Valor("SELECT motivoCancelamento FROM manifesto WHERE idManifesto = 90"));
    const TEventoNFeRegistrado registro =
        TEventosNFe(App()).Evento(kChaveMDFe, cancelamentoPerdido ? 110111 : 110112, 1);
    EXPECT_EQ(QChar(u'A'), registro.Situacao);
    EXPECT_EQ(autoridade.eventos[0].nProt, registro.Protocolo);
    // The processed event kept in the store.
    TEmissorMDFe& e = TEmissorMDFeFactory::GetEmissorMDFe(App(), uEmissorMDFe::toEmissao);
    QFile f(e.CaminhoArquivoPelaChave(cancelamentoPerdido ? uEmissorMDFe::txCancelamento : uEmissorMDFe::txEncerramento,
                                      kChaveMDFe)
                .Value);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(autoridade.Proc(kChaveMDFe, autoridade.eventos[0]).toUtf8(), f.readAll());
    l->close();
    Processar();
    TEmissorMDFe::DeleteInstance();
  }
}

}  // namespace
