// The road of a cargo manifest, as a back-office clerk walks it, wired as
// the program wires itself (InstalarPrograma): the menu "Manifesto
// Eletrônico" opens the list; a manifest is put together on the forms in a
// database without manifests (AIDF, loading and unloading municipalities,
// route, traction vehicle with its owner, driver, two NF-e from the lookup,
// a transport unit with its seal), refused once and then emitted with
// "Gerar MDFe" to the authority on loopback and stored, its DAMDFE printed
// and mailed, then closed in its unloading city; a second manifest is
// emitted and cancelled with its reason.  Stand-ins only at the outside
// edge: the tax authority, the mail server and the printer.

#include "app/UInstalarPrograma.h"
#include "dfe/mdfe/DAMDFeTeste.h"
#include "dfe/mdfe/RespostasMDFeTeste.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "documents/forms/ManifestoTeste.h"
#include "documents/forms/UfchDetalhesManifesto.h"
#include "documents/forms/UfchManifesto.h"
#include "documents/uEmissorMDFe.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/DBEditEx.h"
#include "shell/UConfig.h"
#include "shell/UControleAcesso.h"
#include "shell/forms/UPrincipal.h"
#include "testsupport/TestPki.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/TlsServer.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace roteiromanifesto {

using formsteste::Processar;
using D = TfmdManifesto;
using mdfeteste::TlsAnswer;

// The fixture empties the manifest tables, fills in a company that fits the test certificate and
// points the emitter's component at a TLS server on loopback. The test then scripts that server:
// answers are queued before the click that will consume them, and the requests it recorded are
// read back afterwards. Emitting takes two of them, the sending and the query of the receipt; the
// status query, the closing and the cancellation take one. The fixture's clock, the lookup choices
// and the message hook are shared state, so a step prepares them before calling a form's handler.
class RoteiroManifesto : public manifestoteste::TelasManifesto {
 protected:
  void Preparar() override {
    TelasManifesto::Preparar();
    // No manifest yet.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    // With the key checks off the order of the tables does not matter. The setting belongs to the
    // session, and switching it on again does not re-examine rows, so the tables have to be
    // consistent by then.
    for (const char* t : {"nfe_manifesto", "cidade_manifesto", "veiculos", "motorista", "manifesto"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
    // REPLACE overwrites a row that already has the same key. The two-argument arg() fills both
    // places in one pass, so a percent sign inside a path or password is not expanded again; a
    // quote in a value would break the statement.
    for (const auto& [chave, valor] :
         {std::pair{"EmissorNFe", QStringLiteral("0")}, std::pair{"pastaSchemas", QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/")},
          std::pair{"TipoCertificado", QStringLiteral("0")}, std::pair{"CaminhoCertificado", pki.Empresa.ArquivoPFX},
          std::pair{"SenhaCertificado", QString::fromUtf8(pki.Senha)}, std::pair{"TimeOut", QStringLiteral("3000")}})
      Sql(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('NFe', '%1', '%2')")
              .arg(QLatin1String(chave), valor));
  }
  void SetUp() override {
    TelasManifesto::SetUp();
    // An ASSERT in the base class's SetUp leaves that function alone, so without this test the
    // code below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    InstalarPrograma();
    // The company of the test certificate, in Curitiba, homologation.
    const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
    // The CNPJ comes from the certificate's data and also names the folder under Enviadas where
    // the test later looks for the stored files.
    Empresa.CNPJ = pki.CNPJ;
    Empresa.RazaoSocial = QStringLiteral("TRANSPORTES DE TESTE LTDA");
    Empresa.NomeFantasia = QStringLiteral("TESTE");
    Empresa.IE = QStringLiteral("1234567850");
    Empresa.UF = QStringLiteral("PR");
    Empresa.CodCidade = QStringLiteral("4106902");
    Empresa.Cidade = QStringLiteral("CURITIBA");
    Empresa.Logradouro = QStringLiteral("RUA XV DE NOVEMBRO");
    Empresa.Numero = QStringLiteral("100");
    Empresa.Bairro = QStringLiteral("CENTRO");
    Empresa.CEP = QStringLiteral("80020310");
    Empresa.Tel = QStringLiteral("4133334444");
    // The environment and the UF go together with the section name MDFe_PR_H of the services file
    // below: changing one of them here means changing the section too.
    Empresa.Ambiente = 2;
    Empresa.CRT = 1;
    // The closing slash is part of the value, because paths are built by plain concatenation, as
    // the test does with Enviadas + CNPJ.
    Empresa.Enviadas = pasta.filePath(QStringLiteral("Enviadas")) + QLatin1Char('/');
    Empresa.Retorno = pasta.filePath(QStringLiteral("Retorno")) + QLatin1Char('/');
    QDir().mkpath(Empresa.Enviadas);
    QDir().mkpath(Empresa.Retorno);
    // Where the authority is and whom to trust: the emitter's component is
    // told once, as the shop's station settings tell it.
    QStringList linhas{QStringLiteral("[MDFe_PR_H]")};
    // A service becomes one line of the section: "MDFeRecepcao" gives the key MDFeRecepcao_3.00
    // with the server's address for /ws/MDFeRecepcao. A service left out of this list would have
    // no loopback address in the file.
    for (const char* s : {"MDFeRecepcao", "MDFeRetRecepcao", "MDFeConsultaProtocolo", "MDFeStatusServico", "RecepcaoEvento"})
      linhas << QString::fromLatin1(s) + QStringLiteral("_3.00=") + servidor.Url(QStringLiteral("/ws/") + QLatin1String(s));
    linhas << QStringLiteral("URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode");
    const QString ini = pasta.filePath(QStringLiteral("servicos.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    // Closing writes out what QFile still buffers, before the component is told to read the file.
    f.close();
    // The pointer is borrowed: it stays valid until TearDown calls DeleteInstance, and Enviado()
    // reads through it.
    TEmissorMDFe& e = TEmissorMDFeFactory::GetEmissorMDFe(App(), uEmissorMDFe::toEmissao);
    emissor = &e;
    TVOZaMDFe& mdfe = e.GetVOZaMDFe();
    mdfe.SSL().SetArquivoCA(pki.ArquivoCA);
    // The file name has to be set before LerParamsIni, which takes no argument and works from the
    // configuration.
    mdfe.Configuracoes().Arquivos().SetIniServicos(ini);
    mdfe.LerParamsIni();
    // An empty wait hook, so the step that fetches the receipt costs no real time between the two
    // requests.
    mdfe.WebServices().Retorno().Aguardar = [](quint32) {};
    Sql("COMMIT");
  }
  // GoogleTest calls this even after a fatal failure in SetUp. DeleteInstance is static and does
  // not go through emissor, which may still be null then.
  void TearDown() override {
    TelasManifesto::TearDown();
    TEmissorMDFe::DeleteInstance();
  }

  // The detail form the manifest form opened, saved ("inserir outro": No).
  template <class T>
  T* Salvar(const char* classe, const std::function<void(T&)>& preencher = {}) {
    // The function returns a value, so GoogleTest's ASSERT macros cannot be used; a missing form
    // is recorded with EXPECT and answered with nullptr. A form still open after OK means that it
    // refused the data, and the texts of the messages shown are added to the failure.
    auto* f = Aberto<T>(classe);
    EXPECT_TRUE(f) << classe << ": " << Textos();
    if (!f) return nullptr;
    if (preencher) preencher(*f);
    f->BtnOkClick(f->BtnOk);
    Processar();
    EXPECT_FALSE(Aberto<T>(classe)) << classe << ": " << Textos();
    return f;
  }
  // The manifest being sent, as the authority reads it.
  Manifesto& Enviado() const { return emissor->GetVOZaMDFe().Manifestos().Items(0); }
  // Queues the answers for one emission and must run before the click. The second answer is a
  // function because the protocol has to quote the manifest being sent, which is not built yet at
  // this point; it calls Enviado() when the request arrives. Status 104 speaks of the batch and
  // 100 of the document inside it.
  void Autorizar() {
    servidor.AddAnswers({mdfeteste::Recebido(), TlsAnswer::From([this](const testsupport::TlsRequest&) {
                           return mdfeteste::RetConsReci(
                               104, QStringLiteral("Lote processado"),
                               mdfeteste::ProtocoloMDFe(Enviado(), 100, QStringLiteral("Autorizado o uso do MDF-e")));
                         })});
  }
  // The list's handlers act on the current row of zqManifesto, so this goes before them. A failed
  // ASSERT here leaves the helper, not the test that called it.
  void Em(const QString& id) {
    ASSERT_TRUE(consultas->zqManifesto->Locate(QStringLiteral("idManifesto"), id.toLongLong())) << id.toStdString();
  }

  QTemporaryDir pasta;
  TEmissorMDFe* emissor = nullptr;
  // The certificate, its key and the authority that signed it come from the same TestPki as the
  // ArquivoCA given to the component in SetUp; otherwise the TLS handshake would be refused. Being
  // declared after pasta, the server is destroyed before the folder.
  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                                  testsupport::TestPki::Instancia().ArquivoCA};
};

// The stages build on each other, and the server's request list grows through all of them: 0 and 1
// are the refused emission, 2 and 3 the authorised one, 4 the status query, 5 the closing. A stage
// that sends one more request shifts the indexes and counts checked after it.
TEST_F(RoteiroManifesto, AManifestPutTogetherEmittedClosedAndAnotherCancelled) {
  // ---- The main window's menu "Manifesto Eletrônico" opens the list, for a clerk logged in.
  QTemporaryDir programa;
  // The file name is set before the old instance is dropped, so that the next GetInstance starts
  // from this temporary folder.
  ArquivoEmpresa = programa.filePath(QStringLiteral("TARV teste.cfg"));
  TConfigIni::DeleteInstance();
  TConfigIni* config = TConfigIni::GetInstance();
  config->SetUltChecAtualizacao(QDate::currentDate());
  config->SetBackupAutomatico(false);
  config->SetTelaInicial(0);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), QStringLiteral("1"), true, App());
  auto principal = std::make_unique<TfrmPrincipal>(App(), nullptr, programa.path());
  // Dialogs that the main window would run modally are answered as rejected, and ending the
  // program does nothing; either would otherwise block or stop the test process.
  principal->ExecutarModal = [](QDialog*) { return int(QDialog::Rejected); };
  principal->EncerrarPrograma = [] {};
  TControleAcesso& acesso = *principal->UserControl1;
  acesso.VerificarUsuarioInicial();
  TResultadoLogin entrada = acesso.Login(QStringLiteral("Suporte"), QStringLiteral("!vexo5829&"));
  ASSERT_TRUE(entrada.Ok) << entrada.Mensagem.toStdString();
  if (entrada.TrocarSenha) acesso.TrocarSenha(QStringLiteral("!vexo5829&"), QStringLiteral("suporte1"), QStringLiteral("suporte1"));
  principal->Timer1Timer();
  Sql("COMMIT");
  principal->Executar(QStringLiteral("ManifestoEletrnico1"));
  Processar();
  auto* l = Aberto<TlstManifesto>("TlstManifesto");
  ASSERT_TRUE(l) << Textos();
  Olhar(l, "lista-do-menu");
  EXPECT_TRUE(l->btnMDFe->isEnabled());
  EXPECT_EQ(consultas->zqManifesto->RecordCount(), 0);

  // ---- A new manifest on the forms.
  l->BtnAddClick(l->BtnAdd);
  Processar();
  auto* f = Aberto<TfmdManifesto>("TfmdManifesto");
  ASSERT_TRUE(f) << Textos();
  // The key to be picked is put in escolhas before the step that opens the lookup. The same
  // pattern returns below with states, people and notes.
  escolhas = {5};
  f->btnAIDFClick();
  // Own cargo: the manifest lists its NF-e.
  Escolher(f->cbTpEmit, "Não prestador de serviço de transporte");
  Digitar(f->Editor(QStringLiteral("RNTRC")), QStringLiteral("12345678"));
  escolhas = {QStringLiteral("PR")};
  f->Adicionar(D::dCarregamento);
  Salvar<TfchCidadeManifesto>("TfchCidadeManifesto");
  // Called directly, in place of the activation a window system would send when the detail form
  // closes, before the loading state is read.
  f->FormActivate();
  ASSERT_EQ(f->EstadoCarregamento(), QStringLiteral("PR"));
  // Paraná and Rio de Janeiro share no border, so the route needs a state between them; SP comes
  // back later as infPercurso in the XML sent.
  f->Adicionar(D::dPercuso);
  Salvar<TfchPercuso>("TfchPercuso", [](TfchPercuso& p) { Escolher(p.cbUFPer, "[SP] São Paulo"); });
  Escolher(f->cbUFFim, "[RJ] Rio de Janeiro");
  escolhas = {QStringLiteral("RJ")};
  f->Adicionar(D::dDescarregamento);
  Salvar<TfchCidadeManifesto>("TfchCidadeManifesto");
  // The traction vehicle and its owner.
  Escolher(f->cbTpCar, "Fechada/Baú");
  Digitar(f->Editor(QStringLiteral("placaVeiculo")), QStringLiteral("ABC1D23"));
  Digitar(f->Editor(QStringLiteral("RENAVAM")), QStringLiteral("12345678901"));
  Digitar(f->Editor(QStringLiteral("tara")), QStringLiteral("8000"));
  Digitar(f->Editor(QStringLiteral("capKG")), QStringLiteral("20000"));
  Digitar(f->Editor(QStringLiteral("capM3")), QStringLiteral("60"));
  Escolher(f->cbUF, "PR");
  Escolher(f->cbTpRod, "Toco");
  // setChecked does not emit clicked, so the click handler is called by hand on the next line.
  f->cbVeiculoTerceiros->setChecked(true);
  f->cbVeiculoTerceirosClick();
  // 21 is the owner and 20, below, the driver; the owner is checked afterwards as idPessoa of the
  // vehicle's row.
  escolhas = {21};
  f->btnPessoaClick();
  Escolher(f->cbTipoProp, "TAC Agregado");
  escolhas = {20};
  f->Adicionar(D::dMotorista);
  Salvar<TfchMotorista>("TfchMotorista");
  // Two NF-e to Rio from the lookup, a transport unit of the first with its seal.
  for (int nota : {101, 103}) {
    escolhas = {nota};
    f->Adicionar(D::dNFe);
    Salvar<TfchNFeManifesto>("TfchNFeManifesto");
  }
  // The loop ended on note 103. The transport unit is added to the current note, so the cursor
  // goes back to 101 first, and the seal that follows belongs to that unit.
  ASSERT_TRUE(consultas->zqNFeMDF->Locate(QStringLiteral("idMovimentacao"), 101));
  f->Adicionar(D::dUnidTransp);
  Olhar(Aberto<TfchUnidTransp>("TfchUnidTransp"), "unidade");
  Salvar<TfchUnidTransp>("TfchUnidTransp", [](TfchUnidTransp& u) {
    Escolher(u.cbTpUnidTransp, "Rodoviário Reboque");
    Digitar(u.findChild<TDBEditEx*>(QStringLiteral("dbeidentiUnidTransp")), QStringLiteral("XYZ9A87"));
  });
  f->Adicionar(D::dLacreUnidTransp);
  Salvar<TfchLacreManifesto>("TfchLacreManifesto", [](TfchLacreManifesto& s) {
    Digitar(s.findChild<TDBEditEx*>(QStringLiteral("dbenLacre")), QStringLiteral("LT-01"));
  });
  f->FormActivate();
  EXPECT_EQ(f->QuantidadeNFe(), 2);
  f->BtnOkClick();
  Processar();
  ASSERT_FALSE(Aberto<TfmdManifesto>("TfmdManifesto")) << Textos();
  // No WHERE is needed while the table holds a single manifest; after the second one is inserted
  // the queries name the id.
  const QString id = Valor("SELECT idManifesto FROM manifesto");
  ASSERT_FALSE(id.isEmpty());
  // Saving has already given the manifest its number, 42, and totalled the two notes: 2001.00 in
  // value and 500.000 in weight.
  EXPECT_EQ(Linhas("SELECT situacao, numMDF, UFIni, UFFim, vCarga, pesoCarga FROM manifesto"),
            QStringList{"M|42|PR|RJ|2001.00|500.000"});
  // The choices made on the form arrive as codes: Toco is tpRod 02, Fechada/Baú is tpCar 02 and
  // TAC Agregado is tipoProp 0.
  EXPECT_EQ(Linhas("SELECT v.placaVeiculo, v.tpRod, v.tpCar, v.idPessoa, v.tipoProp FROM veiculos AS v"),
            QStringList{"ABC1D23|02|02|21|0"});

  // ---- A refusal of the authority leaves the manifest being assembled, with its number and key.
  Em(id);
  // The same two answers as in Autorizar, except that the document's status is 225: the batch is
  // still processed (104) while the manifest in it is rejected.
  servidor.AddAnswers({mdfeteste::Recebido(), TlsAnswer::From([this](const testsupport::TlsRequest&) {
                         return mdfeteste::RetConsReci(
                             104, QStringLiteral("Lote processado"),
                             mdfeteste::ProtocoloMDFe(Enviado(), 225, QString::fromUtf8("Rejeição: Falha no Schema XML do MDF-e")));
                       })});
  // Emptied first, so that the last message examined below comes from this click.
  hook->clear();
  l->btnMDFeClick();
  ASSERT_FALSE(hook->shown().isEmpty());
  EXPECT_EQ(hook->shown().last().flags & MB::ICONERROR, unsigned(MB::ICONERROR)) << Textos();
  EXPECT_EQ(Valor("SELECT CONCAT(situacao, numMDF, '|', CHAR_LENGTH(chaveMDFe)) FROM manifesto WHERE idManifesto = " + id),
            QStringLiteral("M42|44"));
  // Kept for comparison with the key of the second attempt: a different key would mean a different
  // document for the same number.
  const QString recusada = Valor("SELECT chaveMDFe FROM manifesto WHERE idManifesto = " + id);

  // ---- "Gerar MDFe" again: built with the same key, sent, authorised and stored; the row is blue.
  Em(id);
  Autorizar();
  hook->clear();
  l->btnMDFeClick();
  Processar();
  EXPECT_TRUE(hook->texts().isEmpty()) << Textos();
  const QString chave = Valor("SELECT chaveMDFe FROM manifesto WHERE idManifesto = " + id);
  ASSERT_EQ(chave.size(), 44) << Textos();
  EXPECT_EQ(chave, recusada);
  EXPECT_EQ(chave, Enviado().NumID());
  EXPECT_EQ(Valor("SELECT situacao FROM manifesto WHERE idManifesto = " + id), QStringLiteral("A"));
  // Four requests so far, two from each attempt, so index 2 is the second sending and carries the
  // manifest that was authorised.
  const auto pedidos = servidor.Requests();
  ASSERT_EQ(pedidos.size(), 4u);
  const QString enviado = mdfeteste::MensagemDoPedidoMDFe(pedidos[2]);
  for (const char* trecho : {"<UFIni>PR</UFIni>", "<UFFim>RJ</UFFim>", "<nMDF>42</nMDF>", "<infPercurso><UFPer>SP</UFPer>",
                             "<placa>ABC1D23</placa>", "<tpRod>02</tpRod>", "<tpCar>02</tpCar>", "<qNFe>2</qNFe>",
                             "<nLacre>LT-01</nLacre>"})
    EXPECT_TRUE(enviado.contains(QString::fromLatin1(trecho))) << trecho;
  EXPECT_TRUE(enviado.contains(manifestoteste::ChaveNFe(101)));
  EXPECT_TRUE(enviado.contains(manifestoteste::ChaveNFe(103)));
  // The year and month folder is written out as 202612, so the manifest's emission date must fall
  // in December 2026 whatever day the test runs.
  const QString loja = Empresa.Enviadas + Empresa.CNPJ + QStringLiteral("/MDFe/202612/") + chave;
  EXPECT_TRUE(QFileInfo::exists(loja + QStringLiteral("-mdfe.xml"))) << loja.toStdString();
  // The emission changed the row in the database; the query is read again and placed on the
  // manifest before its colour is asked for.
  consultas->zqManifesto->Refresh();
  Em(id);
  EXPECT_EQ(l->CorDaLinha(consultas->zqManifesto->LinhaAtual()), QColor(Qt::blue));
  // An authorised manifest gets a message instead of a new sending; the count of six requests
  // after the closing would show any extra one.
  l->btnMDFeClick();
  EXPECT_EQ(Ultimo(), QStringLiteral("O MDFe já foi Emitido."));

  // ---- The DAMDFE printed, and the document mailed with its DAMDFE.
  damdfeteste::SaidaDAMDFeTeste impressora;
  // The output is a local object registered by address, so it is taken out again right after
  // printing, before a later report could write to it.
  TRLReport::RegistrarSaida(&impressora);
  l->BtnPrintDamdfeClick();
  TRLReport::RegistrarSaida(nullptr);
  EXPECT_EQ(impressora.Trabalhos.size(), 1) << Textos();
  EXPECT_FALSE(impressora.Paginas.isEmpty());
  // The server is created before the settings are written, because its port is one of them.
  testsupport::SmtpServer smtp;
  for (const auto& [chaveEmail, valor] : {std::pair{"ServidorSMTP", QStringLiteral("127.0.0.1")},
                                          std::pair{"PortaEmail", QString::number(smtp.Port())},
                                          std::pair{"UsuarioEmail", QStringLiteral("transportes")},
                                          std::pair{"SenhaEmail", QStringLiteral("segredo-smtp")},
                                          std::pair{"EmailRemetente", QStringLiteral("mdfe@exemplo.com.br")},
                                          std::pair{"NomeRemetente", QStringLiteral("TRANSPORTES")},
                                          std::pair{"SMTPSemTLS", QStringLiteral("S")}})
    Sql(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('Email', '%1', '%2')")
            .arg(QLatin1String(chaveEmail), valor));
  Sql("COMMIT");
  // The blanks around the address are deliberate: the recipient checked below has none.
  respostas = {QStringLiteral(" cliente@exemplo.com.br ")};
  hook->clear();
  Em(id);
  l->cxButton1Click();
  EXPECT_TRUE(hook->texts().isEmpty()) << Textos();
  const std::vector<testsupport::SmtpMensagem> mails = smtp.Mensagens();
  ASSERT_EQ(mails.size(), 1u) << Textos();
  EXPECT_EQ(mails[0].rcptTo, QList<QByteArray>{"cliente@exemplo.com.br"});
  // Parts without a file name, such as the message text, are skipped. section with -1 takes what
  // follows the last dot, and sorting makes the check independent of the order of the parts.
  QStringList anexos;
  for (const auto& parte : mails[0].Mime().partes)
    if (const QByteArray nome = parte.Parametro("Content-Disposition", "filename"); !nome.isEmpty())
      anexos << QString::fromUtf8(nome).section(QLatin1Char('.'), -1);
  anexos.sort();
  EXPECT_EQ(anexos, (QStringList{QStringLiteral("pdf"), QStringLiteral("xml")}));

  // ---- The authority's service is up.
  servidor.AddAnswer(TlsAnswer::Soap(mdfeteste::RespostaSoapMDFe(
      QStringLiteral("<retConsStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">") +
          mdfeteste::kCabecalhoRetorno +
          QString::fromUtf8("<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>41</cUF><dhRecbto>"
                            "2026-12-10T09:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServMDFe>"),
      QStringLiteral("mdfeStatusServicoMDFResult"))));
  l->btnSituacaoServicoClick();
  EXPECT_EQ(Ultimo(), QString::fromUtf8("Serviço em Operação"));

  // ---- Closed in its unloading city, chosen on the dialog.
  servidor.AddAnswer(mdfeteste::RetEvento(135, chave));
  // Runs in place of the dialog's own loop when BitBtn4Click opens it. The confirmation is queued
  // before btnEncerrarClick asks for it, and the dialog's own result is returned so that the list
  // goes on as after a real clerk. An unexpected dialog fails the check and is rejected.
  modal = [this](QDialog& d) {
    auto* e = dynamic_cast<TfrmEncerraMDFe*>(&d);
    EXPECT_TRUE(e);
    if (!e) return int(QDialog::Rejected);
    Olhar(e, "encerramento");
    EXPECT_EQ(e->edtChave->text(), Valor("SELECT chaveMDFe FROM manifesto"));
    escolhas = {QStringLiteral("RJ")};
    e->btnCidadeClick();
    EXPECT_EQ(e->edtCidade->text(), QStringLiteral("RIO DE JANEIRO"));
    hook->Answer(IDYES);
    e->btnEncerrarClick();
    return e->result();
  };
  Em(id);
  l->BitBtn4Click();
  EXPECT_EQ(Valor("SELECT situacao FROM manifesto WHERE idManifesto = " + id), QStringLiteral("E")) << Textos();
  ASSERT_EQ(servidor.Requests().size(), 6u);
  // Index 5 is the closing event. 33 is the state code of Rio de Janeiro and also the first two
  // digits of the municipality code 3304557.
  EXPECT_TRUE(mdfeteste::MensagemDoPedidoMDFe(servidor.Requests()[5]).contains(QStringLiteral("<cUF>33</cUF><cMun>3304557</cMun>")));
  EXPECT_TRUE(QFileInfo::exists(loja + QStringLiteral("-eve-ence.xml")));

  // ---- Another manifest, the same load the next hour, emitted and cancelled with its reason.
  const QString outro = QString::number(id.toLongLong() + 1);
  // Copied without a key and with numMDF 0, unlike the first manifest, which the form numbered on
  // saving; the emission below has to supply 43.
  Sql(QStringLiteral("INSERT INTO manifesto (idManifesto, situacao, dtEmissao, hrEmissao, dtIniViagem, hrIniViagem, tpEmit, "
                     "idAidf, serie, aidf, numMDF, UFIni, UFFim, RNTRC, vCarga, pesoCarga, idOperador) SELECT %1, 'M', "
                     "dtEmissao, hrEmissao, dtIniViagem, hrIniViagem, tpEmit, idAidf, serie, aidf, 0, UFIni, UFFim, RNTRC, "
                     "vCarga, pesoCarga, idOperador FROM manifesto WHERE idManifesto = %2")
          .arg(outro, id));
  Sql(QStringLiteral("INSERT INTO cidade_manifesto (idCidadeManifesto, idManifesto, codCidade, tipo) VALUES "
                     "(8001, %1, '4106902', 'C'), (8002, %1, '3304557', 'D')").arg(outro));
  // The note hangs from 8002, the unloading municipality (tipo 'D'), not from the loading one,
  // 8001.
  Sql(QStringLiteral("INSERT INTO nfe_manifesto (idNfeManifesto, idCidadeManifesto, idMovimentacao, chaveNFe, totalNFe, "
                     "pesoNFe) VALUES (8003, 8002, 104, '%1', 1000.5, 0)").arg(manifestoteste::ChaveNFe(104)));
  Sql(QStringLiteral("INSERT INTO veiculos (idVeiculo, idManifesto, tipo, cInt, UF, placaVeiculo, RENAVAM, tara, capKG, capM3, "
                     "tpRod, tpCar) VALUES (8004, %1, 'T', '', 'PR', 'ABC1D23', '12345678901', 8000, 20000, 60, '02', '02')")
          .arg(outro));
  Sql(QStringLiteral("INSERT INTO motorista (idMotorista, idManifesto, idPessoa) VALUES (8005, %1, 20)").arg(outro));
  Sql("COMMIT");
  agora = agora.addSecs(3600);
  // The row was inserted behind the query's back, so without this Em would not find it.
  consultas->zqManifesto->Refresh();
  Em(outro);
  Autorizar();
  l->btnMDFeClick();
  EXPECT_EQ(Valor("SELECT CONCAT(situacao, numMDF) FROM manifesto WHERE idManifesto = " + outro), QStringLiteral("A43"))
      << Textos();
  const QString chaveOutro = Valor("SELECT chaveMDFe FROM manifesto WHERE idManifesto = " + outro);
  const QString motivo = QStringLiteral("Carga transferida para outro veiculo por avaria no caminhao na saida do patio");
  servidor.AddAnswer(mdfeteste::RetEvento(135, chaveOutro));
  // Replaces the closing handler set above, and again queues the confirmation before the click
  // that asks for it.
  modal = [this, &motivo](QDialog& d) {
    auto* c = dynamic_cast<TfrmCancelaMDFe*>(&d);
    EXPECT_TRUE(c);
    if (!c) return int(QDialog::Rejected);
    Olhar(c, "cancelamento");
    c->mmMotivo->setPlainText(motivo);
    hook->Answer(IDYES);
    c->btnCancelarClick();
    return c->result();
  };
  // 7 * 3600 - 60 is 25140 seconds, so the cancellation comes 6 h 59 min after the clock's value
  // at the emission.
  agora = agora.addSecs(7 * 3600 - 60);  // within the seven hours
  Em(outro);
  l->BitBtn2Click();
  // The reason has 77 characters and the table keeps the first 50, ending at "por avaria no"; the
  // request checked below must still carry it whole.
  EXPECT_EQ(Linhas("SELECT situacao, motivoCancelamento FROM manifesto WHERE idManifesto = " + outro),
            QStringList{"C|" + motivo.left(50)})
      << Textos();
  // The authority got the whole reason.
  const auto todos = servidor.Requests();
  // back() on an empty vector is undefined, hence the fatal check first.
  ASSERT_FALSE(todos.empty());
  EXPECT_TRUE(mdfeteste::MensagemDoPedidoMDFe(todos.back()).contains(QStringLiteral("<xJust>") + motivo + QStringLiteral("</xJust>")));
  // Cancelling the second manifest must leave the first one closed.
  EXPECT_EQ(Valor("SELECT situacao FROM manifesto WHERE idManifesto = " + id), QStringLiteral("E"));
  // The windows go first and their pending events are processed, then the main window, and the
  // configuration last, while the temporary folder still exists.
  area->closeAllSubWindows();
  Processar();
  principal.reset();
  TConfigIni::DeleteInstance();
  ArquivoEmpresa.clear();
}

}  // namespace roteiromanifesto
