// The manifest list as the menu opens it: the month's manifests by
// situation and their colours, and every action a manifest's state or the
// operator's answer refuses before the emitter is asked: emission of an
// emitted, closed or cancelled one, a file still waiting for the outside
// emitter, deletion, DAMDFE and mail of one being assembled, a bad address,
// the cancellation's time limit and reason, the closing without a city.

#include "documents/forms/ManifestoTeste.h"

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
