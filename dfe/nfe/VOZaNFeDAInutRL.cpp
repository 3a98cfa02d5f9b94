/*
 * Builds the voiding report in two layers. The base form owns the report and the PDF filter and
 * runs the common steps: create the form through a factory, lend it the component and the voiding
 * data, adjust the report, then preview, print or export. The portrait form declares the bands in
 * its constructor, but their painters read its text fields only when they run. Those fields are
 * filled by AntesImprimir, so it has to run before any band is painted. The component's two
 * methods at the end choose the portrait form and pass in the voiding object of the NF-e
 * component.
 */
#include "dfe/nfe/VOZaNFeDAInutRL.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "voza/base/VOZaUtil.h"

namespace {

// An invalid date gives an empty text, so a protocol without a receipt time prints as the number
// alone.
QString DataHora(const QDateTime& dh) {
  return dh.isValid() ? FormatarDataHora(dh, QStringLiteral("DD/MM/YYYY hh:nn:ss")) : QString();
}

const QString kCreditoPadrao = QStringLiteral("Tarv PDV - www.tarvpdv.com.br");

}  // namespace

TfrmNFeDAInutRL::TfrmNFeDAInutRL() {
  RLNFeInut.PapelMM = QSizeF(210, 297);
  // The hook calls the virtual method when the report runs it, after construction, so the derived
  // override is reached. It holds this, which is why the form must stay at one address; the header
  // deletes copying.
  RLNFeInut.AntesImprimir = [this](TRLReport&) { AntesImprimir(); };
}

// The form lives only for this call and borrows the objects passed in. Its pointers are set before
// the report runs, since AntesImprimir dereferences fpDANFe and fpInutNFe.
void TfrmNFeDAInutRL::Imprimir(const TFabrica& AFormulario, TVOZaNFeDANFeRL& aDANFe, TinutNFe& AInutNFe, TNFe* ANFe) {
  std::unique_ptr<TfrmNFeDAInutRL> f = AFormulario();
  f->fpDANFe = &aDANFe;
  f->fpInutNFe = &AInutNFe;
  TDFeReportFortes::AjustarReport(f->RLNFeInut, aDANFe);
  if (ANFe) f->fpNFe = ANFe;
  if (aDANFe.MostraPreview) f->RLNFeInut.Visualizar();
  else f->RLNFeInut.Imprimir();
}

void TfrmNFeDAInutRL::SalvarPDF(const TFabrica& AFormulario, TVOZaNFeDANFeRL& aDANFe, TinutNFe& AInutNFe,
                                const QString& AFile, TNFe* ANFe) {
  std::unique_ptr<TfrmNFeDAInutRL> f = AFormulario();
  f->fpDANFe = &aDANFe;
  f->fpInutNFe = &AInutNFe;
  TDFeReportFortes::AjustarReport(f->RLNFeInut, aDANFe);
  TDFeReportFortes::AjustarFiltroPDF(f->RLPDFFilter1, aDANFe, AFile);
  // The document is optional and only supplies the title and keywords of the PDF; the report's own
  // texts come from the voiding answer.
  if (ANFe) {
    f->fpNFe = ANFe;
    const QString numero = FormatarValorBR(double(ANFe->Ide.nNF), QStringLiteral("000,000,000"));
    f->RLPDFFilter1.Titulo = QStringLiteral("Inutilização - Nota fiscal nº ") + numero;
    f->RLPDFFilter1.PalavrasChave = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                                    FormatarData(ANFe->Ide.dEmi, QStringLiteral("dd/mm/yyyy")) +
                                    QStringLiteral("; Destinatário: ") + ANFe->Dest.xNome + QStringLiteral("; CNPJ: ") +
                                    ANFe->Dest.CNPJCPF;
  }
  // The frames of the layout are drawn one pixel wide, so they come out as thin lines.
  f->RLPDFFilter1.FilterPages(f->RLNFeInut.Preparar());
}

TfrmNFeDAInutRLRetrato::TfrmNFeDAInutRLRetrato() {
  RLNFeInut.CaptionPreview = QStringLiteral("Inutilização - Retrato");
  // One cell of the table: a label in the top 11 units and its value in the 15 below, ending at y
  // + 26. That is the step between the two rows, so the second ends at y + 52 and the
  // justification starts at y + 53.
  const auto campo = [this](TRLPintor& p, double x, double y, double w, const QString& rotulo, const QString& valor) {
    p.Texto(QRectF(x + 2, y + 1, w - 4, 11), rotulo, F(6), Qt::AlignLeft | Qt::AlignTop);
    p.Texto(QRectF(x + 2, y + 11, w - 4, 15), valor, F(8), Qt::AlignLeft | Qt::AlignVCenter);
  };
  RLNFeInut.AdicionarBanda(QStringLiteral("rlb_01_Titulo"), btTitulo, [this](TRLPintor& p, int) {
    p.Memo(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"), F(12, true), Qt::AlignHCenter);
    p.Memo(QStringLiteral("Não possui valor fiscal, simples representação do fato indicado abaixo."), F(10),
           Qt::AlignHCenter);
    p.Memo(QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."), F(10), Qt::AlignHCenter);
    p.Espaco(8);
  });
  RLNFeInut.AdicionarBanda(QStringLiteral("rlb_03_Inutilizacao"), btTitulo, [=, this](TRLPintor& p, int) {
    p.Rotulo(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"), F(8, true));
    const double y = p.Y, w = p.Largura();
    // The widths of each row add up to the whole line: 0.15 + 0.15 + 0.4 + 0.3 here, and 0.15 +
    // 0.15 + 0.3 + 0.4 in the next row. Changing one cell means moving its neighbours.
    campo(p, 0, y, w * 0.15, QStringLiteral("ORGÃO"), rllOrgao);
    campo(p, w * 0.15, y, w * 0.15, QStringLiteral("MODELO"), rllModelo);
    campo(p, w * 0.3, y, w * 0.4, QStringLiteral("Nº PROTOCOLO"), rllProtocolo);
    campo(p, w * 0.7, y, w * 0.3, QStringLiteral("AMBIENTE"), rllTipoAmbiente);
    campo(p, 0, y + 26, w * 0.15, QStringLiteral("SÉRIE"), rllSerie);
    campo(p, w * 0.15, y + 26, w * 0.15, QStringLiteral("ANO"), rllAno);
    campo(p, w * 0.3, y + 26, w * 0.3, QStringLiteral("NÚMERAÇÃO INUTILIZADA"), rllNumeracao);
    campo(p, w * 0.6, y + 26, w * 0.4, QStringLiteral("STATUS"), rllStatus);
    p.Y = y + 53;
    p.Texto(QRectF(2, p.Y, w - 4, 11), QStringLiteral("JUSTIFICATIVA"), F(6));
    p.Y += 12;
    p.Memo(rllJustificativa, F(8), Qt::AlignLeft, 2, w - 4);
    p.Espaco(3);
    // The frame is drawn last because its height depends on how many lines the justification took.
    p.Retangulo(QRectF(0, y, w, p.Y - y), 1);
  });
  RLNFeInut.AdicionarBanda(QStringLiteral("rlb_07_Rodape"), btRodapePagina, [this](TRLPintor& p, int) {
    p.Linha(QPointF(0, 1), QPointF(p.Largura(), 1));
    p.Y = 3;
    p.Rotulo(rllblSistema, F(7), Qt::AlignLeft);
    // Y goes back to 3 so the printing time shares the line of the credit text.
    p.Y = 3;
    p.Rotulo(rllDataHoraImpressao, F(7), Qt::AlignRight);
  });
}

// Without a component the font is Arial at the plain size. With one, its adjustment is added: 8
// points and an adjustment of 2 give 10.
QFont TfrmNFeDAInutRLRetrato::F(double Pontos, bool Negrito) const {
  const TFonte* fonte = fpDANFe ? &fpDANFe->Fonte() : nullptr;
  QFont f(fonte ? fonte->Familia() : QStringLiteral("Arial"));
  f.setPointSizeF(Pontos + (fonte ? fonte->AjusteTamanho() : 0));
  f.setBold(Negrito);
  return f;
}

void TfrmNFeDAInutRLRetrato::AntesImprimir() {
  TDFeReportFortes::AjustarMargem(RLNFeInut, *fpDANFe);
  PreencherDados();
}

void TfrmNFeDAInutRLRetrato::PreencherDados() {
  // The data come from the authority's answer, not from the request, so an answer must have been
  // read before printing.
  const TRetInutNFe& r = fpInutNFe->RetInutNFe;
  RLNFeInut.Titulo = QStringLiteral("Inutilização");
  rllOrgao = QString::number(r.cUF);
  rllTipoAmbiente = r.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO") : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL");
  rllAno = QString::number(r.ano);
  rllModelo = QString::number(r.Modelo);
  rllSerie = QString::number(r.Serie);
  rllNumeracao = QString::number(r.nNFIni) + QStringLiteral(" a ") + QString::number(r.nNFFin);
  rllStatus = QString::number(r.cStat) + QStringLiteral(" - ") + r.xMotivo;
  rllProtocolo = r.nProt + QLatin1Char(' ') + DataHora(r.dhRecbto);
  rllJustificativa = r.xJust;
  rllDataHoraImpressao = QStringLiteral("DATA E HORA DA IMPRESSÃO: ") + DataHora(QDateTime::currentDateTime());
  // Sistema "Loja" and Usuario "Ana" give "Loja - Ana"; either one alone prints without the dash,
  // and with both empty the default credit is used.
  QString sistema = fpDANFe->Sistema.trimmed();
  if (!fpDANFe->Usuario.isEmpty())
    sistema = sistema.isEmpty() ? fpDANFe->Usuario : sistema + QStringLiteral(" - ") + fpDANFe->Usuario;
  rllblSistema = sistema.isEmpty() ? kCreditoPadrao : sistema;
}

// ---- the A4 component: the voiding of the NF-e component ----

void TVOZaNFeDANFeRL::ImprimirINUTILIZACAO(TNFe* NFE) {
  TVOZaNFe* nfe = NFeComponente();
  if (!nfe) throw EVOZaNFeException(QStringLiteral("Componente VOZaNFe não atribuído"));
  TfrmNFeDAInutRL::Imprimir(&TfrmNFeDAInutRLRetrato::Criar, *this, nfe->InutNFe(), NFE);
}

void TVOZaNFeDANFeRL::ImprimirINUTILIZACAOPDF(TNFe* NFE) {
  TVOZaNFe* nfe = NFeComponente();
  if (!nfe) throw EVOZaNFeException(QStringLiteral("Componente VOZaNFe não atribuído"));
  // Emptied first and set only after the PDF is made, so a failure does not leave the name of an
  // earlier file.
  fArquivoPDF.clear();
  const QString arquivo = PathPDF() + SomenteNumeros(nfe->InutNFe().ID) + QStringLiteral("-procInutNFe.pdf");
  TfrmNFeDAInutRL::SalvarPDF(&TfrmNFeDAInutRLRetrato::Criar, *this, nfe->InutNFe(), arquivo, NFE);
  fArquivoPDF = arquivo;
}
