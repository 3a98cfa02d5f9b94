// The MDF-e event report: each kind's titles and description, the manifest
// and issuer bands only with the manifest, the homologation warning, and
// the PDF files the DAMDFE writes for the component's events.
#include "dfe/mdfe/DAMDFeTeste.h"
#include "dfe/mdfe/VOZaMDFeDAEventoRLRetrato.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"

#include <QtCore/QFile>

namespace damdfeteste {
namespace {

// Fills both halves of one event: the request in InfEvento and the authority's answer in
// RetInfEvento. The detail gets the values of the three specially printed kinds at once, so the
// kind passed in decides what the report shows. The Id joins "ID", the six-digit code, the
// 44-digit key and the sequence 01; its 52 digits later name the PDF file.
void Evento(TInfEventoCollectionItem& e, TpcnTpEvento tipo, const char* codigo) {
  TInfEvento& i = e.InfEvento;
  i.Id = QStringLiteral("ID") + QString::fromLatin1(codigo) + mdfeteste::kChave + QStringLiteral("01");
  i.tpAmb = taProducao;
  i.CNPJCPF = QStringLiteral("78393592000146");
  i.chMDFe = mdfeteste::kChave;
  i.dhEvento = QDateTime(QDate(2019, 6, 12), QTime(8, 15, 0));
  i.tpEvento = tipo;
  i.nSeqEvento = 1;
  // The protocol of the manifest the event refers to. The answer below carries a different one,
  // 941190000099999, so a report that swaps the two fails the comparisons.
  i.detEvento.nProt = QStringLiteral("941190000012345");
  // The angle brackets and the ampersand must come out unchanged on the page and in the PDF text,
  // where the tests look for this very string.
  i.detEvento.xJust = QStringLiteral("Carga <devolvida> & viagem cancelada");
  i.detEvento.dtEnc = QDate(2019, 6, 12);
  i.detEvento.cUF = 35;
  i.detEvento.cMun = 3550308;
  i.detEvento.CPF = QStringLiteral("12345678909");
  i.detEvento.xNome = QStringLiteral("Pedro Motorista");
  TRetInfEvento& r = e.RetInfEvento;
  r.chMDFe = mdfeteste::kChave;
  r.cStat = 135;
  r.xMotivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
  r.nProt = QStringLiteral("941190000099999");
  r.nSeqEvento = 1;
  r.dhRegEvento = QDateTime(QDate(2019, 6, 12), QTime(8, 16, 30));
}

class EventoMDFeRL : public DAMDFeComponente {
 protected:
  // Builds a new event and a new form, then prepares the pages. Preparing runs the report start,
  // so the form's fields hold their values only after it. The returned reference lasts until the
  // next call, which destroys this form.
  TfrmMDFeDAEventoRLRetrato& Preparar(TpcnTpEvento tipo, const char* codigo, TMDFe* manifesto) {
    evento = std::make_unique<TInfEventoCollectionItem>();
    Evento(*evento, tipo, codigo);
    // The flag is read at this point, so a test sets homologacao before it calls Preparar.
    if (homologacao) evento->InfEvento.tpAmb = taHomologacao;
    form = std::make_unique<TfrmMDFeDAEventoRLRetrato>();
    form->fpEventoMDFe = evento.get();
    form->fpDAMDFe = &damdfe;
    form->fpMDFe = manifesto;
    paginas = form->RLMDFeEvento.Preparar();
    return *form;
  }
  // Reads the first page alone. With no page prepared it gives an empty list, so a search for a
  // text fails instead of indexing an empty list.
  QStringList Textos() const { return paginas.isEmpty() ? QStringList() : TextosDaPagina(paginas[0]); }

  bool homologacao = false;
  // The form keeps a raw pointer to this event. Members are destroyed in reverse order of
  // declaration, so the event declared first outlives the form.
  std::unique_ptr<TInfEventoCollectionItem> evento;
  std::unique_ptr<TfrmMDFeDAEventoRLRetrato> form;
  QList<TRLPaginaPreparada> paginas;
};

// Runs the same event data through the three special kinds with a manifest present. The first
// title line doubles as the event's title, and the labels are compared with their padding blanks,
// so a shifted colon fails too.
TEST_F(EventoMDFeRL, TitulosEDescricaoDeCadaTipo) {
  TMDFe m;
  ManifestoRodo(m);
  const struct {
    TpcnTpEvento tipo;
    const char* codigo;
    const char* linhas[3];
    QStringList descricao;
  } casos[] = {
      {teCancelamento,
       "110111",
       {"CANCELAMENTO", "Não possui valor fiscal, simples representação do Cancelamento indicado abaixo.",
        "CONSULTE A AUTENTICIDADE DO CANCELAMENTO NO SITE DA SEFAZ AUTORIZADORA."},
       {"Protocolo do MDFe Cancelado: 941190000012345",
        "Motivo do Cancelamento     : Carga <devolvida> & viagem cancelada"}},
      {teEncerramento,
       "110112",
       {"ENCERRAMENTO", "Não possui valor fiscal, simples representação do Encerramento indicado abaixo.",
        "CONSULTE A AUTENTICIDADE DO ENCERRAMENTO NO SITE DA SEFAZ AUTORIZADORA."},
       {"Protocolo do MDFe Encerrado: 941190000012345", "Data do Encerramento       : 12/06/2019",
        "Código da UF               : 35", "Código do Município        : 3550308"}},
      {teInclusaoCondutor,
       "110114",
       {"INCLUSÃO DE CONDUTOR", "Não possui valor fiscal, simples representação da Inclusão de Condutor indicada abaixo.",
        "CONSULTE A AUTENTICIDADE DA INCLUSÃO DE CONDUTOR NO SITE DA SEFAZ AUTORIZADORA."},
       {"Dados do Motorista", "CPF : 123.456.789-09", "Nome: Pedro Motorista"}},
  };
  for (const auto& c : casos) {
    TfrmMDFeDAEventoRLRetrato& f = Preparar(c.tipo, c.codigo, &m);
    EXPECT_EQ(QString::fromUtf8(c.linhas[0]), f.rllLinha1) << c.codigo;
    EXPECT_EQ(QString::fromUtf8(c.linhas[1]), f.rllLinha2) << c.codigo;
    EXPECT_EQ(QString::fromUtf8(c.linhas[2]), f.rllLinha3) << c.codigo;
    EXPECT_EQ(QString::fromUtf8(c.linhas[0]), f.rllTituloEvento) << c.codigo;
    EXPECT_EQ(c.descricao, f.rlmDescricao) << c.codigo;
    const QStringList t = Textos();
    for (const QString& l : c.descricao) EXPECT_TRUE(t.contains(l)) << l.toStdString();
    EXPECT_EQ(QString::fromLatin1(c.codigo), f.rllTipoEvento);
    EXPECT_EQ(QStringLiteral("135 - Evento registrado e vinculado a MDF-e"), f.rllStatus);
    // The protocol text joins the answer's number and the moment of registration, 08:16:30, not
    // the event's own 08:15:00, which is checked on the next line.
    EXPECT_EQ(QStringLiteral("941190000099999 12/06/2019 08:16:30"), f.rllProtocolo);
    EXPECT_EQ(QStringLiteral("12/06/2019 08:15:00"), f.rllEmissaoEvento);
    // The 41 matches the first two digits of the key. The event's detail has cUF 35, so an organ
    // taken from there would fail.
    EXPECT_EQ(QStringLiteral("41"), f.rllOrgao);
    EXPECT_EQ(QStringLiteral("PRODUÇÃO"), f.rllTipoAmbiente);
    EXPECT_EQ(QStringLiteral("Evento: 000.000.001"), f.RLMDFeEvento.Titulo);
    // With the manifest: its band and its issuer's.
    EXPECT_TRUE(paginas[0].Bandas.contains(QStringLiteral("rlb_02_Documento")));
    EXPECT_TRUE(paginas[0].Bandas.contains(QStringLiteral("rlb_03_Emitente")));
    EXPECT_TRUE(t.contains(QStringLiteral("MANIFESTO ELETRÔNICO DE DOCUMENTOS FISCAIS- MDF-e")));
    EXPECT_TRUE(t.contains(QStringLiteral("4119 0678 3935 9200 0146 5800 1000 0012 3411 0293 8497")));
    EXPECT_TRUE(t.contains(QStringLiteral("Transportes Modelo Ltda")));
    EXPECT_TRUE(t.contains(QStringLiteral("Rua XV de Novembro, 5")));
    EXPECT_TRUE(t.contains(QStringLiteral("000.001.234")));
    EXPECT_FALSE(t.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  }
}

// The closing's texts and the authority's answer come from the event itself, so they print without
// a manifest; what describes the document and its issuer goes away, the EMITENTE heading included.
TEST_F(EventoMDFeRL, SemManifestoSemBandasDoDocumentoEDoEmitente) {
  TfrmMDFeDAEventoRLRetrato& f = Preparar(teEncerramento, "110112", nullptr);
  EXPECT_FALSE(paginas[0].Bandas.contains(QStringLiteral("rlb_02_Documento")));
  EXPECT_FALSE(paginas[0].Bandas.contains(QStringLiteral("rlb_03_Emitente")));
  const QStringList t = Textos();
  EXPECT_TRUE(t.contains(QStringLiteral("ENCERRAMENTO")));
  EXPECT_TRUE(t.contains(QStringLiteral("135 - Evento registrado e vinculado a MDF-e")));
  EXPECT_TRUE(t.contains(QStringLiteral("Protocolo do MDFe Encerrado: 941190000012345")));
  EXPECT_FALSE(t.contains(QStringLiteral("EMITENTE")));
  EXPECT_TRUE(f.rllRazaoEmitente.isEmpty());
}

// A kind without texts of its own keeps the default titles of the form. In production it has no
// description band; in homologation the band appears to carry the warning.
TEST_F(EventoMDFeRL, OutroTipoSoComDescricaoEmHomologacao) {
  TfrmMDFeDAEventoRLRetrato& f = Preparar(teInclusaoDFe, "110115", nullptr);
  EXPECT_EQ(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), f.rllLinha1);
  EXPECT_EQ(QStringLiteral("Não possui valor fiscal, simples representação da CC-e indicada abaixo."), f.rllLinha2);
  EXPECT_EQ(QStringLiteral("CONSULTE A AUTENTICIDADE DA CARTA DE CORREÇÃO ELETRÔNICA NO SITE DA SEFAZ AUTORIZADORA."),
            f.rllLinha3);
  EXPECT_FALSE(paginas[0].Bandas.contains(QStringLiteral("rlb_06_Descricao")));
  homologacao = true;
  // The first element spells out std::pair, which fixes the element type of the list; the plain
  // braces after it could not be deduced by themselves.
  for (const auto& [tipo, codigo] : {std::pair{teInclusaoDFe, "110115"}, {teCancelamento, "110111"},
                                     {teEncerramento, "110112"}, {teInclusaoCondutor, "110114"}}) {
    // This call destroys the form of the earlier pass, and on the first pass the one f refers to,
    // so f must not be read from here on.
    TfrmMDFeDAEventoRLRetrato& h = Preparar(tipo, codigo, nullptr);
    EXPECT_TRUE(paginas[0].Bandas.contains(QStringLiteral("rlb_06_Descricao"))) << codigo;
    EXPECT_TRUE(Textos().contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"))) << codigo;
    EXPECT_EQ(QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"), h.rllTipoAmbiente);
    // The band is there for the warning in the four cases, but its text block shows just for the
    // three special kinds.
    EXPECT_EQ(tipo != teInclusaoDFe, h.rlmDescricaoVisivel) << codigo;
  }
  // The fixture still holds the pages of the last pass, the driver inclusion, so its description
  // is what is searched here.
  EXPECT_FALSE(Textos().filter(QStringLiteral("Dados do Motorista")).isEmpty());
}

TEST_F(EventoMDFeRL, PDFsDosEventosDoComponente) {
  TInfEventoCollection& eventos = mdfe.EventoMDFe().Evento;
  Evento(eventos.New(), teCancelamento, "110111");
  Evento(eventos.New(), teEncerramento, "110112");
  // A key that matches no loaded manifest, so that the second event prints without one.
  eventos[1].InfEvento.chMDFe = QStringLiteral("35190611222333000181580010000000011000000011");
  // Evento built the Id from the common key, and the file name comes from the Id, so it has to be
  // rebuilt after the key changes.
  eventos[1].InfEvento.Id = QStringLiteral("ID110112") + eventos[1].InfEvento.chMDFe + QStringLiteral("01");
  Carregar();
  damdfe.Usuario = QStringLiteral("joana");
  damdfe.ImprimirEVENTOPDF();
  const QString a = dir.filePath(QStringLiteral("110111") + mdfeteste::kChave + QStringLiteral("01-procEventoMDFe.pdf"));
  const QString b = dir.filePath(QStringLiteral("11011235190611222333000181580010000000011000000011") +
                                 QStringLiteral("01-procEventoMDFe.pdf"));
  ASSERT_TRUE(QFile::exists(a));
  ASSERT_TRUE(QFile::exists(b));
  // One path is kept for the whole run, so after two files it names the second.
  EXPECT_EQ(b, damdfe.ArquivoPDF());
  const QString info = testsupport::SaidaDoPrograma(QStringLiteral("pdfinfo"), {a});
  EXPECT_TRUE(info.contains(QStringLiteral("DAMDFe EVENTO - MDFe ") + mdfeteste::kChave)) << info.toStdString();
  const QString meta = testsupport::SaidaDoPrograma(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), a});
  EXPECT_TRUE(meta.contains(QStringLiteral("Número: 000.000.001; Data de emissão: 12/06/2019; CNPJ: 78393592000146")))
      << meta.toStdString();
  // The cancellation found its manifest by key; the closing of an unknown key prints without one.
  const QString ta = testsupport::TextoDoPdf(a), tb = testsupport::TextoDoPdf(b);
  EXPECT_TRUE(ta.contains(QStringLiteral("Transportes Modelo Ltda"))) << ta.toStdString();
  EXPECT_TRUE(ta.contains(QStringLiteral("Carga <devolvida> & viagem cancelada"))) << ta.toStdString();
  EXPECT_TRUE(tb.contains(QStringLiteral("ENCERRAMENTO")));
  EXPECT_FALSE(tb.contains(QStringLiteral("Transportes Modelo Ltda")));
  EXPECT_TRUE(tb.contains(QStringLiteral("Tarv PDV - joana"))) << tb.toStdString();
  // Printing: one job per event, through the registered output.
  mdfe.ImprimirEvento();
  EXPECT_EQ(2, saida.Trabalhos.size());
}

// Covers which manifest an event PDF uses: the given one while the component has none loaded, and
// the one found by key once there are some.
TEST_F(EventoMDFeRL, SemManifestosCarregadosUsaODado) {
  Evento(mdfe.EventoMDFe().Evento.New(), teInclusaoCondutor, "110114");
  TMDFe dado;
  ManifestoRodo(dado);
  // A name of its own tells the given manifest apart from the loaded one in the PDF text.
  dado.Emit.xNome = QStringLiteral("Emitente Dado");
  damdfe.ImprimirEVENTOPDF(&dado);
  EXPECT_TRUE(testsupport::TextoDoPdf(damdfe.ArquivoPDF()).contains(QStringLiteral("Emitente Dado")));
  // With manifests loaded the given one is not used: the key decides.
  Carregar();
  damdfe.ImprimirEVENTOPDF(&dado);
  const QString t = testsupport::TextoDoPdf(damdfe.ArquivoPDF());
  EXPECT_FALSE(t.contains(QStringLiteral("Emitente Dado")));
  EXPECT_TRUE(t.contains(QStringLiteral("Transportes Modelo Ltda")));
  // A printer linked to no component has no events to read, so it raises the message before
  // printing.
  TVOZaMDFeDAMDFeRL solto;
  EXPECT_EQ(QStringLiteral("Componente VOZaMDFe não atribuído"), testsupport::MensagemErro([&] { solto.ImprimirEVENTO(); }));
}

}  // namespace
}  // namespace damdfeteste
