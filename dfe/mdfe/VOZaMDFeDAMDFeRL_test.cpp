// The DAMDFE: its two-way link with the MDF-e component, the PDF files and
// their document information, and the portrait layout, read from its
// prepared pages and back from its PDF (pdftotext, pdfinfo, zbarimg).
#include "dfe/mdfe/DAMDFeTeste.h"
#include "dfe/VOZaMail.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRLRetrato.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <memory>

namespace damdfeteste {
namespace {

using testsupport::MensagemErro;

// Exercises the printer at three depths: the link between two bare objects, the PDF, print and
// e-mail output through the DAMDFeComponente fixture, and the layout itself through DAMDFeRetrato.
// The layout tests change the fixture's manifest m or the printer damdfe, call Preparar to lay the
// form out again, then compare the form's text fields or the items of the prepared pages.
// SalvarPDF takes the longer way, through a real file that outside programs read back. The three
// keys below differ just in the document number (604, 605, 606) and the final digit, so a swapped
// or lost key shows up in a comparison.
const QString kChaveNFe1 = QStringLiteral("41180678393592000146558900000006041028190697");
const QString kChaveNFe2 = QStringLiteral("41180678393592000146558900000006051028190690");
const QString kChaveNFe3 = QStringLiteral("41180678393592000146558900000006061028190693");

// ---- link and component ----

TEST(DAMDFeVinculo, LigaNosDoisSentidosETrocaDeComponente) {
  // The components are declared before the printers, so the printers are destroyed first, while
  // the component they point to still exists.
  TVOZaMDFe a, b;
  TVOZaMDFeDAMDFeRL d;
  d.SetVOZaMDFe(&a);
  EXPECT_EQ(&d, a.DAMDFE());
  EXPECT_EQ(&a, d.VOZaMDFe());
  // Relinking has to clear the old component's pointer as well. If only d changed, a would still
  // name a printer that now works for b.
  d.SetVOZaMDFe(&b);  // a second component takes the printer from the first
  EXPECT_EQ(nullptr, a.DAMDFE());
  EXPECT_EQ(&d, b.DAMDFE());
  // From the component's side: a new printer leaves the old one unlinked.
  TVOZaMDFeDAMDFeRL outro;
  b.SetDAMDFE(&outro);
  EXPECT_EQ(&outro, b.DAMDFE());
  EXPECT_EQ(&b, outro.VOZaMDFe());
  EXPECT_EQ(nullptr, d.VOZaMDFe());
  // A printer is passed where a component is expected. The setter's parameter type lets this
  // compile, so the check happens at run time: it raises the message, and the link stays null as
  // it was before the call.
  EXPECT_EQ(QStringLiteral("DAMDFe deve ser do tipo TVOZaMDFe"), MensagemErro([&] { d.SetVOZaMDFe(&outro); }));
  EXPECT_EQ(nullptr, d.VOZaMDFe());
}

// Either side may be destroyed first, so each has to clear the pointer the other holds. The two
// inner scopes try both orders: first the component dies before the printer, then the printer
// before the component.
TEST(DAMDFeVinculo, LiberarUmLadoNaoDeixaPonteiroSolto) {
  TVOZaMDFeDAMDFeRL d;
  {
    auto mdfe = std::make_unique<TVOZaMDFe>();
    d.SetVOZaMDFe(mdfe.get());
  }
  EXPECT_EQ(nullptr, d.VOZaMDFe());
  // With the separator option on, PathPDF would look to the component's settings for subfolders.
  // With the link cleared it has to manage without them and just closes the folder with a slash:
  // "/tmp" gives "/tmp/".
  d.SetPathPDF(QStringLiteral("/tmp"));
  d.UsaSeparadorPathPDF = true;
  EXPECT_EQ(QStringLiteral("/tmp/"), d.PathPDF());  // no component: the folder unchanged
  TVOZaMDFe mdfe;
  {
    TVOZaMDFeDAMDFeRL impressora;
    impressora.SetVOZaMDFe(&mdfe);
  }
  EXPECT_EQ(nullptr, mdfe.DAMDFE());
  // Printing after the printer is gone must end in this message, which shows that the component
  // tests its pointer before using it.
  EXPECT_EQ(QStringLiteral("Componente DAMDFE não associado."), MensagemErro([&] { mdfe.ImprimirEvento(); }));
}

// The base printer can be created and linked, but it prints nothing: each of the four operations
// raises an error whose whole text is the operation's name. A printer that fails to override one
// of them is therefore identified by the message.
TEST(DAMDFeVinculo, ImpressoraAbstrataDizONomeDaOperacao) {
  TVOZaMDFeDAMDFeClass d;
  EXPECT_EQ(QStringLiteral("ImprimirDAMDFe"), MensagemErro([&] { d.ImprimirDAMDFe(); }));
  EXPECT_EQ(QStringLiteral("ImprimirDAMDFePDF"), MensagemErro([&] { d.ImprimirDAMDFePDF(); }));
  EXPECT_EQ(QStringLiteral("ImprimirEVENTO"), MensagemErro([&] { d.ImprimirEVENTO(); }));
  EXPECT_EQ(QStringLiteral("ImprimirEVENTOPDF"), MensagemErro([&] { d.ImprimirEVENTOPDF(); }));
}

using DAMDFeRL = DAMDFeComponente;

TEST_F(DAMDFeRL, PDFComNomeTituloEPalavrasChave) {
  Carregar();
  damdfe.ImprimirDAMDFePDF();
  // The file is named by the bare 44-digit key, without the "MDFe" prefix that the manifest's Id
  // carries.
  const QString arquivo = dir.filePath(mdfeteste::kChave + QStringLiteral("-mdfe.pdf"));
  EXPECT_EQ(arquivo, damdfe.ArquivoPDF());
  ASSERT_TRUE(QFile::exists(arquivo));
  const QString info = testsupport::SaidaDoPrograma(QStringLiteral("pdfinfo"), {arquivo});
  EXPECT_TRUE(info.contains(QStringLiteral("DAMDFe - MDFe nº 000.001.234"))) << info.toStdString();
  // pdfinfo pads its columns and puts each entry on its own line. simplified() turns every run of
  // white space into one space, and the space after the 1 keeps a count such as 10 from matching.
  EXPECT_TRUE(info.simplified().contains(QStringLiteral("Pages: 1 "))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
  // The keywords are looked for in the metadata stream, which pdfinfo prints with -meta, and not
  // in the summary read above.
  const QString meta = testsupport::SaidaDoPrograma(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), arquivo});
  EXPECT_TRUE(meta.contains(QStringLiteral("Número:000.001.234; Data de emissão: 10/06/2019; CNPJ: 78393592000146")))
      << meta.toStdString();
}

TEST_F(DAMDFeRL, TresManifestosTresArquivosEUmTrabalho) {
  for (int n : {1234, 1235, 1236}) {
    TMDFe& m = Carregar();
    m.Ide.nMDF = n;
    // Rebuilds the 44-digit key around the number: 25 leading digits, the number padded to nine,
    // and the last ten digits from position 34 on. 1235 becomes 000001235. The Ids have to differ
    // because each PDF takes its name from one; equal Ids would make the files overwrite each
    // other.
    m.infMDFe.Id = QStringLiteral("MDFe") + mdfeteste::kChave.left(25) + QString::number(n).rightJustified(9, u'0') +
                   mdfeteste::kChave.mid(34);
  }
  // Without an argument the call covers every loaded manifest and writes one file for each.
  // ArquivoPDF then holds the last one written, which is why it is compared with manifest 2 below.
  damdfe.ImprimirDAMDFePDF();
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(QFile::exists(dir.filePath(mdfe.Manifestos()[i].NumID() + QStringLiteral("-mdfe.pdf")))) << i;
  EXPECT_EQ(dir.filePath(mdfe.Manifestos()[2].NumID() + QStringLiteral("-mdfe.pdf")), damdfe.ArquivoPDF());
  // Printed: one job whose pages number from 1 in each manifest.
  damdfe.ImprimirDAMDFe();
  // Printing differs from the PDF output: the three manifests share a single job, yet each starts
  // again at page 1, so all three one-page manifests carry the number 1.
  ASSERT_EQ(1, saida.Trabalhos.size());
  ASSERT_EQ(3, saida.Paginas.size());
  for (const TRLPaginaPreparada& p : saida.Paginas) EXPECT_EQ(1, p.Numero);
  damdfe.MostraPreview = true;
  // Passing a manifest limits the output to that one. The page count falls from 3 to 1, so
  // saida.Paginas holds the pages of the latest job and does not add them up.
  damdfe.ImprimirDAMDFe(&mdfe.Manifestos()[1].MDFe());
  EXPECT_EQ(1, saida.Paginas.size());
  EXPECT_TRUE(saida.Trabalhos.last().startsWith(QStringLiteral("visto:")));
  // An empty list is an error with its own message, not a silent run that writes no file.
  mdfe.Manifestos().Clear();
  EXPECT_EQ(QStringLiteral("Nenhum MDF-e carregado para imprimir."), MensagemErro([&] { damdfe.ImprimirDAMDFePDF(); }));
}

TEST_F(DAMDFeRL, EmailDoManifestoLevaOPDF) {
  Carregar();
  TVOZaMail mail;
  mdfe.SetMAIL(&mail);
  QStringList anexos;
  QByteArray pdf;
  // The handler stands in for the delivery and records what would be sent. The PDF is read inside
  // it, so the test does not depend on the file still being there once the send has finished.
  mail.OnEnviar = [&](const TVOZaMail& m) {
    for (const TVOZaMail::TAnexo& a : m.Anexos()) {
      // An attachment may come from a file or from memory. One without a path is listed by its
      // description, so both kinds can be compared as plain names.
      anexos << (a.Arquivo.isEmpty() ? a.Descricao : QFileInfo(a.Arquivo).fileName());
      if (!a.Arquivo.isEmpty()) {
        QFile f(a.Arquivo);
        if (f.open(QIODevice::ReadOnly)) pdf = f.readAll();
      }
    }
  };
  mdfe.Manifestos()[0].EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("MDF-e"));
  EXPECT_EQ((QStringList{mdfeteste::kChave + QStringLiteral("-mdfe.xml"), mdfeteste::kChave + QStringLiteral("-mdfe.pdf")}),
            anexos);
  // Every PDF file starts with these five bytes, so the attachment has real content and is not
  // just a name.
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
}

TEST_F(DAMDFeRL, PastaDoPDFPelaDataDeEmissaoOuDeHoje) {
  Carregar();
  TArquivosConfMDFe& arq = mdfe.Configuracoes().Arquivos();
  arq.SetSepararPorMes(true);
  damdfe.UsaSeparadorPathPDF = true;
  // With EmissaoPathMDFe off the month folder follows the current date, so the expected name has
  // to be computed. Once it is on, the manifest's emission of 10/06/2019 gives the fixed folder
  // 201906.
  const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
  EXPECT_EQ(dir.path() + QLatin1Char('/') + hoje + QLatin1Char('/'), damdfe.PathPDF());
  arq.EmissaoPathMDFe = true;
  EXPECT_EQ(dir.path() + QStringLiteral("/201906/"), damdfe.PathPDF());
  // The folder 201906 has not been made by the test, so this also shows that saving creates the
  // missing month folder.
  damdfe.ImprimirDAMDFePDF();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("201906/") + mdfeteste::kChave + QStringLiteral("-mdfe.pdf"))));
}

TEST_F(DAMDFeRL, PastaQueNaoPodeSerCriadaNaoDeixaArquivo) {
  Carregar();
  // An ordinary file takes the name that the path needs as a folder, so "arquivo/pdf" cannot be
  // created under any user, even one whom folder permissions would not stop.
  QFile bloqueio(dir.filePath(QStringLiteral("arquivo")));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  damdfe.SetPathPDF(dir.filePath(QStringLiteral("arquivo/pdf")));
  const QString erro = MensagemErro([&] { damdfe.ImprimirDAMDFePDF(); });
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao gerar PDF. Diretório: "))) << erro.toStdString();
  // The listing covers files and folders alike. Finding just the blocking file shows that the
  // failed call left neither a partial PDF nor an empty folder behind.
  EXPECT_EQ(QStringList{QStringLiteral("arquivo")}, QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot));
}

// ---- layout ----

class DAMDFeRetrato : public DAMDFeComponente {
 protected:
  // The base SetUp comes first because it prepares the printer and the folder; ManifestoRodo then
  // fills m with the road manifest whose values the tests below expect.
  void SetUp() override {
    DAMDFeComponente::SetUp();
    ManifestoRodo(m);
  }
  // Lays out m as it stands now. Each call replaces both form and paginas, so a reference returned
  // by an earlier call, or a pointer to an item of the earlier pages, is no longer valid after it.
  // A test that changes m or damdfe must call this again to see the effect.
  TfrlDAMDFeRLRetrato& Preparar() {
    form = std::make_unique<TfrlDAMDFeRLRetrato>();
    // The form keeps plain pointers to the fixture's manifest and printer. Both must be set before
    // RLMDFe.Preparar, which reads them while it fills the bands.
    form->fpMDFe = &m;
    form->fpDAMDFe = &damdfe;
    paginas = form->RLMDFe.Preparar();
    return *form;
  }
  // Goes through the static SalvarPDF with a factory for the form, so form and paginas keep what
  // the last Preparar gave them. The fixed file name means that a second call in one test writes
  // to the same path.
  QString SalvarPDF() {
    const QString arquivo = dir.filePath(QStringLiteral("damdfe.pdf"));
    TfrlDAMDFeRL::SalvarPDF(&TfrlDAMDFeRLRetrato::Criar, damdfe, m, arquivo);
    return arquivo;
  }
  // Declared before form on purpose of lifetime: members are destroyed in reverse order, so the
  // form goes first and its pointer to m never outlives m.
  TMDFe m;
  std::unique_ptr<TfrlDAMDFeRLRetrato> form;
  QList<TRLPaginaPreparada> paginas;
};

TEST_F(DAMDFeRetrato, ManifestoRodoviarioLidoDoPDF) {
  const QString pdf = SalvarPDF();
  // The page carries the key as bars and the consultation address as a QR code. Decoding both from
  // the finished PDF checks their size and sharpness as well as their content.
  const QStringList codigos = testsupport::CodigosDoPdf(pdf);
  EXPECT_TRUE(codigos.contains(mdfeteste::kChave)) << codigos.join(u' ').toStdString();
  EXPECT_TRUE(codigos.contains(kQRCode)) << codigos.join(u' ').toStdString();
  const QString texto = testsupport::TextoDoPdf(pdf);
  // Each text must appear unbroken in the pdftotext output. A value cut by its box or split over
  // two lines fails here even if the form's field is right.
  for (const QString& t :
       {QStringLiteral("4119 0678 3935 9200 0146 5800 1000 0012 3411 0293 8497"), QStringLiteral("DAMDFE"),
        QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
        QStringLiteral("941190000012345 10/06/2019 14:35:12"), QStringLiteral("000.001.234"),
        QStringLiteral("10/06/2019 14:30:00"), QStringLiteral("ABC-1234 - PR"), QStringLiteral("XYZ-9876 - SC"),
        QStringLiteral("999.999.999-99"), QStringLiteral("MODAL RODOVIÁRIO DE CARGA"), QStringLiteral("PESO TOTAL (Kg)"),
        QStringLiteral("12.000,5000"), QStringLiteral("15.000,00"), QStringLiteral("Transportes Modelo Ltda"),
        QStringLiteral("Município Sao Paulo"), QStringLiteral("4118 0678 3935 9200 0146 5589 0000 0006 0410 2819 0697"),
        QStringLiteral("Carga fragil"), QStringLiteral("TOMADOR SERVICO"), QStringLiteral("Seguradora Modelo")})
    EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
}

TEST_F(DAMDFeRetrato, CamposDoCabecalhoEDoRodoviario) {
  TfrlDAMDFeRLRetrato& f = Preparar();
  // The series is padded to three digits and the number to nine, grouped by points: 1234 prints as
  // 000.001.234.
  EXPECT_EQ(QStringLiteral("001"), f.rllSerie);
  EXPECT_EQ(QStringLiteral("000.001.234"), f.rllNumMDFe);
  EXPECT_EQ(QStringLiteral("58"), f.rllModelo);
  EXPECT_EQ(QStringLiteral("PR"), f.rllUFCarrega);
  EXPECT_EQ(QStringLiteral("SP"), f.rllUFDescarrega);
  // The lists run in parallel, the tractor first and then the trailer, so entry 0 of rlmPlaca and
  // entry 0 of rlmRNTRC belong to the same vehicle.
  EXPECT_EQ((QStringList{"ABC-1234 - PR", "XYZ-9876 - SC"}), f.rlmPlaca);
  // The tractor's owner RNTRC; the trailer has none of its own: the ANTT one.
  EXPECT_EQ((QStringList{"87654321", "12345678"}), f.rlmRNTRC);
  EXPECT_EQ((QStringList{"999.999.999-99"}), f.rlmCPF);
  // A payer that is a person prints as a CPF.
  EXPECT_EQ((QStringList{"123.456.789-09"}), f.rlmRespCNPJ);
  EXPECT_EQ((QStringList{"11.222.333/0001-81"}), f.rlmFornCNPJ);
  EXPECT_EQ(QStringLiteral("TOMADOR SERVICO"), f.rlmRespSeguro);
  EXPECT_EQ((QStringList{"Rua XV de Novembro, 5", "Centro", "CEP: 80020-310 - Curitiba - PR", "CNPJ: 78.393.592/0001-46",
                         "INSCRIÇÃO ESTADUAL: 90.123.456-78", "TELEFONE: (41)3333-4444"}),
            f.rlmDadosEmitente);
  // Version below 3: the RNTRC of rodo itself.
  m.infMDFe.versao = 1;
  m.rodo.RNTRC = QStringLiteral("11111111");
  // The tractor owner's own RNTRC is emptied so that it cannot fill the first row; both rows must
  // then show the value of rodo.
  m.rodo.veicTracao.prop.RNTRC.clear();
  // The fields are filled during layout, so a new Preparar is needed to see the changed manifest.
  // It also ends the life of the form behind f.
  EXPECT_EQ((QStringList{"11111111", "11111111"}), Preparar().rlmRNTRC);
}

TEST_F(DAMDFeRetrato, PesoValorEModal) {
  // The weight prints with four decimals and Brazilian separators, so 1234567.25 becomes
  // 1.234.567,2500. The uM3 row covers a unit that is neither tonne nor kilogram: it takes the
  // kilogram label, and a zero weight still prints.
  const struct {
    TUnidMed unidade;
    double peso;
    const char* rotulo;
    const char* texto;
  } pesos[] = {{uTON, 12.5, "PESO TOTAL (Ton)", "12,5000"}, {uKG, 1234567.25, "PESO TOTAL (Kg)", "1.234.567,2500"},
               {uM3, 0, "PESO TOTAL (Kg)", "0,0000"}};
  for (const auto& c : pesos) {
    m.tot.cUnid = c.unidade;
    m.tot.qCarga = c.peso;
    TfrlDAMDFeRLRetrato& f = Preparar();
    EXPECT_EQ(QString::fromUtf8(c.rotulo), f.rlLabel12);
    EXPECT_EQ(QString::fromUtf8(c.texto), f.rllPesoTotal);
  }
  // The text form uses a point for the decimals. The value prints with two of them, so 1234567.8
  // gains a zero: 1.234.567,80.
  m.tot.vCarga = Currency::FromString(QStringLiteral("1234567.8"));
  EXPECT_EQ(QStringLiteral("1.234.567,80"), Preparar().rllValorMercadoria);
  const struct {
    TModalMDFe modal;
    const char* titulo;
    const char* banda;
  } modais[] = {{moRodoviario, "MODAL RODOVIÁRIO DE CARGA", "rlb_2_Rodo"},
                {moAereo, "MODAL AÉREO DE CARGA", "rlb_3_Aereo"},
                {moAquaviario, "MODAL AQUAVIÁRIO DE CARGA", "rlb_4_Aquav"},
                {moFerroviario, "MODAL FERROVIÁRIO DE CARGA", "rlb_5_Ferrov"}};
  for (const auto& c : modais) {
    m.Ide.modal = c.modal;
    TfrlDAMDFeRLRetrato& f = Preparar();
    EXPECT_EQ(QString::fromUtf8(c.titulo), f.rllModal);
    // Bandas is keyed by band name. For each modal the title must change and exactly one of the
    // four modal bands may be on the page.
    const QStringList bandas = paginas[0].Bandas.keys();
    for (const char* b : {"rlb_2_Rodo", "rlb_3_Aereo", "rlb_4_Aquav", "rlb_5_Ferrov"})
      EXPECT_EQ(qstrcmp(b, c.banda) == 0, bandas.contains(QString::fromLatin1(b))) << c.titulo << " " << b;
  }
}

TEST_F(DAMDFeRetrato, DuasCidadesTresNotasCadaEmDuasColunas) {
  auto& des = m.infDoc.infMunDescarga;
  des.Clear();
  for (const char* cidade : {"Sao Paulo", "Campinas"}) {
    auto& d = des.New();
    d.xMunDescarga = QString::fromLatin1(cidade);
    // Documents fill the two columns alternately. With three of them, the first and third go to
    // the left column and the second to the right, so the left one is longer when the count is
    // odd.
    for (const QString& c : {kChaveNFe1, kChaveNFe2, kChaveNFe3}) d.infNFe.New().chNFe = c;
  }
  TfrlDAMDFeRLRetrato& f = Preparar();
  ASSERT_EQ(2u, f.Municipios.size());
  // The kind of document is padded to 14 characters, so the keys line up whatever the label:
  // "NF-e" takes ten spaces and "MDF-e" nine.
  const QString nfe = QStringLiteral("NF-e          ");
  for (const auto& mun : f.Municipios) {
    EXPECT_EQ((QStringList{nfe + FormatarChaveAcesso(kChaveNFe1), nfe + FormatarChaveAcesso(kChaveNFe3)}), mun.rlmChave1);
    EXPECT_EQ((QStringList{nfe + FormatarChaveAcesso(kChaveNFe2)}), mun.rlmChave2);
  }
  EXPECT_EQ(QStringLiteral("Município Campinas "), f.Municipios[1].rlbNumcipio);
  // On the page: key 1 and 3 in the left column, key 2 in the right one.
  const TRLItem* k1 = ItemDeTexto(paginas[0], nfe + FormatarChaveAcesso(kChaveNFe1));
  const TRLItem* k2 = ItemDeTexto(paginas[0], nfe + FormatarChaveAcesso(kChaveNFe2));
  // ItemDeTexto gives a null pointer when no item has the text, so both are checked before their
  // areas are read.
  ASSERT_TRUE(k1 && k2);
  EXPECT_LT(k1->Area.left(), k2->Area.left());
  EXPECT_DOUBLE_EQ(k1->Area.top(), k2->Area.top());
  EXPECT_EQ(2, TextosDaPagina(paginas[0]).filter(QStringLiteral("Município ")).size());
  // Every other kind of document in its order and form.
  auto& d = des[0];
  // The entries are added in a different order from the one expected: the list goes by kind, CT-e,
  // CT, NF-e, NF and MDF-e. The CT has no CNPJ set here, and its line shows the number of the
  // manifest's issuer; the NF shows its own.
  d.infCTe.New().chCTe = kChaveNFe1;
  auto& ct = d.infCT.New();
  ct.serie = 2;
  ct.nCT = QStringLiteral("77");
  auto& nf = d.infNF.New();
  nf.CNPJ = QStringLiteral("11222333000181");
  nf.serie = 1;
  nf.nNF = 4567;
  d.infMDFeTransp.New().chMDFe = mdfeteste::kChave;
  EXPECT_EQ((QStringList{QStringLiteral("CT-e          ") + FormatarChaveAcesso(kChaveNFe1),
                         QStringLiteral("CT            78.393.592/0001-46 - 2-77"), nfe + FormatarChaveAcesso(kChaveNFe1),
                         nfe + FormatarChaveAcesso(kChaveNFe2), nfe + FormatarChaveAcesso(kChaveNFe3),
                         QStringLiteral("NF            11.222.333/0001-81 - 1-4567"),
                         QStringLiteral("MDF-e         ") + FormatarChaveAcesso(mdfeteste::kChave)}),
            Preparar().DocumentosMunicipio(0));
}

TEST_F(DAMDFeRetrato, SegundaPaginaRepeteCabecalhoEObservacaoSoNaUltima) {
  auto& d = m.infDoc.infMunDescarga[0];
  // The fixture's manifest already has one NF-e in this municipality, so 300 more make the 301
  // lines counted at the end.
  for (int i = 0; i < 300; ++i) d.infNFe.New().chNFe = kChaveNFe2;
  m.infAdic.infCpl = QStringLiteral("Observação final");
  Preparar();
  ASSERT_GE(paginas.size(), 2);
  const TRLPaginaPreparada& p1 = paginas.first();
  const TRLPaginaPreparada& p2 = paginas[1];
  for (const char* b : {"rlb_1_DadosManifesto", "rlb_2_Rodo", "RLBand2", "RLBand1", "rlb_7_Documentos_Titulos"})
    EXPECT_TRUE(p1.Bandas.contains(QString::fromLatin1(b))) << b;
  EXPECT_TRUE(p2.Bandas.contains(QStringLiteral("rlb_1_DadosManifesto")));
  EXPECT_TRUE(p2.Bandas.contains(QStringLiteral("rlb_7_Documentos_Titulos")));
  // Modal data and the other two bands belong to the first page alone; the page after it repeats
  // just the manifest header and the document titles.
  for (const char* b : {"rlb_2_Rodo", "RLBand2", "RLBand1"}) EXPECT_FALSE(p2.Bandas.contains(QString::fromLatin1(b))) << b;
  for (int i = 0; i < paginas.size(); ++i) {
    const bool ultima = i == paginas.size() - 1;
    EXPECT_EQ(ultima, TextosDaPagina(paginas[i]).contains(QStringLiteral("Observação final"))) << i;
    // The total in "1 / 3" can be known only after all pages are laid out, yet it has to be right
    // on the first page too.
    EXPECT_TRUE(TextosDaPagina(paginas[i]).contains(QStringLiteral("%1 / %2").arg(i + 1).arg(paginas.size()))) << i;
  }
  // Every document printed once, none lost at a page's foot.
  int linhas = 0;
  for (const TRLPaginaPreparada& p : paginas)
    linhas += TextosDaPagina(p).filter(QStringLiteral("NF-e          ")).size();
  EXPECT_EQ(301, linhas);
  // The observation sits at the foot of the last page. The documents there must end at or above
  // its top edge, or the two would print over each other.
  const QRectF obs = paginas.last().Bandas.value(QStringLiteral("rlb_6_Observacao"));
  for (const TRLItem& i : paginas.last().Itens)
    if (i.Texto.startsWith(QStringLiteral("NF-e"))) EXPECT_LE(i.Area.bottom(), obs.top());
}

TEST_F(DAMDFeRetrato, SemQRCodeChaveELarguraMaior) {
  TfrlDAMDFeRLRetrato& f = Preparar();
  EXPECT_TRUE(f.QRCodeVisivel);
  EXPECT_EQ(300, f.LarguraChave);
  EXPECT_EQ(288, f.LarguraBarras);
  // Counts the pictures on the first page, adding each comparison as 0 or 1. It reads paginas at
  // the time of the call, so the same lambda serves before and after the second Preparar.
  const auto imagens = [this] {
    int n = 0;
    for (const TRLItem& i : paginas[0].Itens) n += i.Tipo == TRLItem::itImagem;
    return n;
  };
  EXPECT_EQ(1, imagens());
  // Two spaces instead of an empty text: a blank code counts as no code. The key's area then grows
  // from 300 to 420 and the bars from 288 to 408, keeping the same 12 of difference.
  m.infMDFeSupl.qrCodMDFe = QStringLiteral("  ");
  TfrlDAMDFeRLRetrato& s = Preparar();
  EXPECT_FALSE(s.QRCodeVisivel);
  EXPECT_EQ(420, s.LarguraChave);
  EXPECT_EQ(408, s.LarguraBarras);
  EXPECT_EQ(0, imagens());
  // The bars within the 408 of the code, ten modules of quiet zone each side.
  int barras = 0;
  for (const TRLItem& i : paginas[0].Itens)
    if (i.Tipo == TRLItem::itBarras) {
      ++barras;
      // The whole code is 308 modules wide, 288 of bars and 2 x 10 of margin, so the bars take 408
      // x 288 / 308, about 381.5.
      EXPECT_NEAR(408.0 * 288 / 308, i.Area.width(), 1e-6);
    }
  EXPECT_EQ(1, barras);
  const QStringList codigos = testsupport::CodigosDoPdf(SalvarPDF());
  // An exact comparison: the key is still readable at the new width, and nothing else on the page
  // decodes as a code.
  EXPECT_EQ(QStringList{mdfeteste::kChave}, codigos);
}

TEST_F(DAMDFeRetrato, ProtocoloContingenciaEEnderecoSemNumero) {
  // A protocol typed into the printer wins over the manifest's own. It is cleared next so that the
  // manifest's number shows again.
  damdfe.Protocolo = QStringLiteral("PROTOCOLO MANUAL");
  EXPECT_EQ(QStringLiteral("PROTOCOLO MANUAL"), Preparar().rllProtocolo);
  damdfe.Protocolo.clear();
  m.procMDFe.dhRecbto = QDateTime();
  // Without a valid receipt time the number stands alone, followed by the three spaces that
  // remain.
  EXPECT_EQ(QStringLiteral("941190000012345   "), Preparar().rllProtocolo);
  m.Ide.tpEmis = teContingencia;
  // Set again to show the precedence: in contingency the notice replaces even the manual protocol.
  damdfe.Protocolo = QStringLiteral("PROTOCOLO MANUAL");
  // The notice carries the time of layout to the minute. Taking the clock before and after allows
  // for a minute that turns in between, for example 14:30 before and 14:31 after.
  const QDateTime antes = QDateTime::currentDateTime();
  TfrlDAMDFeRLRetrato& f = Preparar();
  const QDateTime depois = QDateTime::currentDateTime();
  const QString aviso = QStringLiteral("Impressão em contingência. Obrigatória a autorização em 168 horas após esta Emissão (");
  EXPECT_TRUE(f.ProtocoloContingencia);
  EXPECT_TRUE(f.rllProtocolo == aviso + antes.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QLatin1Char(')') ||
              f.rllProtocolo == aviso + depois.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + QLatin1Char(')'))
      << f.rllProtocolo.toStdString();
  // A street number of "0" means that there is none: "Rua XV de Novembro, 5" loses the comma and
  // the number. The complement gets a line of its own before the district.
  m.Emit.enderEmit.nro = QStringLiteral("0");
  m.Emit.enderEmit.xCpl = QStringLiteral("Sala 2");
  EXPECT_EQ((QStringList{"Rua XV de Novembro", "Sala 2", "Centro"}), Preparar().rlmDadosEmitente.mid(0, 3));
}

TEST_F(DAMDFeRetrato, MarcaDaguaPelaSituacao) {
  // The rows fix the order of precedence. The test environment beats everything, then comes a
  // manifest not yet sent. With status 100 the closing flag beats the cancelled flag, but status
  // 101 prints as cancelled even when the closing flag is set.
  const struct {
    TpcnTipoAmbiente ambiente;
    int cStat;
    bool cancelada, encerrado;
    const char* texto;
  } casos[] = {
      {taHomologacao, 100, true, false, "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"},
      {taProducao, 0, false, false, "MDF-E NÃO ENVIADO PARA SEFAZ"},
      {taProducao, 100, false, false, ""},
      {taProducao, 100, false, true, "MDF-e ENCERRADO"},
      {taProducao, 100, true, true, "MDF-e ENCERRADO"},
      {taProducao, 100, true, false, "MDF-e CANCELADO"},
      {taProducao, 101, false, false, "MDF-e CANCELADO"},
      {taProducao, 101, false, true, "MDF-e CANCELADO"},
      {taProducao, 110, false, false, "MDF-e DENEGADO"},
      {taProducao, 204, false, false, "Autorizado o uso do MDF-e"},  // any other status: its reason
  };
  for (const auto& c : casos) {
    m.Ide.tpAmb = c.ambiente;
    m.procMDFe.cStat = c.cStat;
    damdfe.Cancelada = c.cancelada;
    damdfe.Encerrado = c.encerrado;
    TfrlDAMDFeRLRetrato& f = Preparar();
    EXPECT_EQ(QString::fromUtf8(c.texto), f.rllMsgTeste) << c.cStat;
    EXPECT_EQ(*c.texto != 0, f.rllMsgTesteVisivel) << c.cStat;
    // The list is searched for a whole item, so an authorised manifest, whose text is empty, must
    // not leave an item with empty text on the page either.
    EXPECT_EQ(*c.texto != 0, TextosDaPagina(paginas.last()).contains(QString::fromUtf8(c.texto))) << c.cStat;
  }
}

TEST_F(DAMDFeRetrato, LogoExpandidoOcupaAAreaDoEmitente) {
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  const QString arquivo = dir.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(logo.save(arquivo));
  damdfe.Logo = arquivo;
  // Without the QR code the logo is the one picture left on the page, so the first image item
  // found below must be the logo.
  m.infMDFeSupl.qrCodMDFe.clear();
  const auto imagem = [this]() -> const TRLItem* {
    for (const TRLItem& i : paginas[0].Itens)
      if (i.Tipo == TRLItem::itImagem) return &i;
    return nullptr;
  };
  Preparar();
  ASSERT_TRUE(imagem());
  // The area is that of the box, not of the picture: the 40 x 20 image is given a width of 90, and
  // 330 x 142 once it is expanded.
  EXPECT_EQ(90, imagem()->Area.width());
  EXPECT_TRUE(TextosDaPagina(paginas[0]).contains(QStringLiteral("Transportes Modelo Ltda")));
  damdfe.ExpandeLogoMarca = true;
  Preparar();
  ASSERT_TRUE(imagem());
  EXPECT_EQ(330, imagem()->Area.width());
  EXPECT_EQ(142, imagem()->Area.height());
  EXPECT_FALSE(TextosDaPagina(paginas[0]).contains(QStringLiteral("Transportes Modelo Ltda")));
  // No picture to expand: the issuer's texts stay.
  damdfe.Logo.clear();
  Preparar();
  EXPECT_FALSE(imagem());
  EXPECT_TRUE(TextosDaPagina(paginas[0]).contains(QStringLiteral("Transportes Modelo Ltda")));
}

TEST_F(DAMDFeRetrato, ObservacaoQuebraSoEmBREPontoEVirgula) {
  // Breaks come from an escaped BR in either case and from a semicolon. An empty text gives an
  // empty list, not a list with one blank line.
  const struct {
    const char* infCpl;
    QStringList linhas;
  } casos[] = {
      {"a&lt;BR&gt;b;c", {"a", "b", "c"}},
      {"x&lt;br&gt;<b>y</b>", {"x", "<b>y</b>"}},  // other markup prints as it is
      {"", {}},
  };
  for (const auto& c : casos) {
    m.infAdic.infCpl = QString::fromUtf8(c.infCpl);
    EXPECT_EQ(c.linhas, Preparar().rlmObservacao) << c.infCpl;
  }
  damdfe.Usuario = QStringLiteral("maria");
  TfrlDAMDFeRLRetrato& f = Preparar();
  // The time in the middle changes with each run, so just the fixed start and the user at the end
  // are compared.
  EXPECT_TRUE(f.rllDataHoraImpressao.startsWith(QStringLiteral("DATA E HORA DA IMPRESSÃO: ")));
  EXPECT_TRUE(f.rllDataHoraImpressao.endsWith(QStringLiteral("   USUÁRIO: maria")));
  EXPECT_EQ(QStringLiteral("Desenvolvido por Tarv PDV"), f.rllSistema);
}

}  // namespace
}  // namespace damdfeteste
