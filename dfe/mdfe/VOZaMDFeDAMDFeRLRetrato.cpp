/*
 * Lays out the manifest on portrait pages. The constructor registers the bands once, before any
 * manifest is known; their painting functions read the form's fields when a page is drawn. The
 * report start fills those fields from the manifest and the printer's settings and measures the
 * fonts and heights that the bands rely on. Documents are flattened into rows of two, which become
 * the records of the detail band. The road, air, water and rail bands show by the manifest's
 * modal, and the first page alone carries them.
 */
#include "dfe/mdfe/VOZaMDFeDAMDFeRLRetrato.h"

#include "dfe/VOZaDFeReportFortes.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/pmdfeMDFe.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"


#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The horizontal measures work together: the issuer's 332 is followed by 420 for the key, or by
// 300 for the key and 120 for the QR code.
constexpr double kDamdfeEmitente = 332;   // width of the issuer area
constexpr double kDamdfeQRCode = 120;     // width of the QR-code area
constexpr double kDamdfeLinha = 10;       // a line of the lists
constexpr double kDamdfeModulosChave = 288;  // Code 128 C of 44 digits: start, 22 symbols, check, stop
// Heights of the four modal bands. The road one is a minimum that long lists push down; the other
// three are given to their bands as they are.
constexpr double kDamdfeAlturaRodo = 208;
constexpr double kDamdfeAlturaAereo = 54;
constexpr double kDamdfeAlturaAquav = 121;
constexpr double kDamdfeAlturaFerrov = 60;
const QColor kDamdfeCinza(0x80, 0x80, 0x80);

// A caption over its value, from x, w wide, in a row that starts at y.
void DamdfeCelula(TRLPintor& p, double x, double y, double w, const QString& rotulo, const QString& valor,
                  int alinhamento = Qt::AlignLeft) {
  // The caption takes 2 to 12 below y and the value 12 to 26, so a cell fits a row of 30. Both are
  // inset by 3 on each side.
  p.Texto(QRectF(x + 3, y + 2, w - 6, 10), rotulo, FonteDAMDFe(6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
  p.Texto(QRectF(x + 3, y + 12, w - 6, 14), valor, FonteDAMDFe(8, true),
          alinhamento | Qt::AlignVCenter | Qt::TextSingleLine);
}

// One list per column under its caption, from y, one line each.
double DamdfeColunas(TRLPintor& p, double y, const std::vector<std::pair<double, const QStringList*>>& colunas,
                     const QStringList& rotulos, double largura) {
  // Starts just under the captions, so empty lists still give a usable bottom. The result is the
  // lowest edge reached by any column: from y 14, a list of ten lines ends at 14 + 11 + 100 = 125.
  double fundo = y + 11;
  for (size_t c = 0; c < colunas.size(); ++c) {
    const double x = colunas[c].first;
    // A column reaches to the start of the next one, and the last to largura. That is a right edge
    // in the same coordinates as x, not a width, so lists in the right half of the page pass the
    // full width.
    const double w = (c + 1 < colunas.size() ? colunas[c + 1].first : largura) - x;
    p.Texto(QRectF(x + 3, y, w - 6, 10), rotulos[int(c)], FonteDAMDFe(6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    const QStringList& l = *colunas[c].second;
    for (int i = 0; i < l.size(); ++i)
      p.Texto(QRectF(x + 3, y + 11 + kDamdfeLinha * i, w - 6, kDamdfeLinha), l[i], FonteDAMDFe(7),
              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    fundo = std::max(fundo, y + 11 + kDamdfeLinha * l.size());
  }
  return fundo;
}

QString DamdfeTitulo(TModalMDFe m) {
  switch (m) {
    case moAereo: return QStringLiteral("MODAL AÉREO DE CARGA");
    case moAquaviario: return QStringLiteral("MODAL AQUAVIÁRIO DE CARGA");
    case moFerroviario: return QStringLiteral("MODAL FERROVIÁRIO DE CARGA");
    // Road is the fallback, so a modal without a case of its own gets the road title.
    default: return QStringLiteral("MODAL RODOVIÁRIO DE CARGA");
  }
}

QString DamdfePlaca(const QString& placa, const QString& uf) { return FormatarPlaca(placa) + QStringLiteral(" - ") + uf; }

}  // namespace

// The bands are built here and not at the report start, so preparing the same form again does not
// add them twice. The title set here is replaced when the report starts.
TfrlDAMDFeRLRetrato::TfrlDAMDFeRLRetrato() {
  RLMDFe.Titulo = QStringLiteral("Manifesto - Retrato");
  MontarBandas();
}

void TfrlDAMDFeRLRetrato::AntesImprimir() { PrepararRelatorio(); }

// ---- report start ----

void TfrlDAMDFeRLRetrato::PrepararRelatorio() {
  // Both fpMDFe and fpDAMDFe are used unchecked from here on, so they must be set before the
  // report is prepared.
  const TMDFe& m = *fpMDFe;
  RLMDFe.Titulo = QStringLiteral("Manifesto Eletrônico de Documentos Fiscais - MDF-e");
  // The margins come before the fills because the documents' font is fitted to the report's usable
  // width.
  TDFeReportFortes::AjustarMargem(RLMDFe, *fpDAMDFe);
  const QString qr = m.infMDFeSupl.qrCodMDFe.trimmed();
  QRCodeVisivel = !qr.isEmpty();
  if (QRCodeVisivel) {
    // With a QR code the key panel gives up its width: 420 - 120 = 300, and 288 for the bars.
    // Without one they are 420 and 408.
    LarguraChave = 420 - kDamdfeQRCode;
    LarguraBarras = LarguraChave - 12;
    PintarQRCode(qr, imgQRCode, qrUTF8NoBOM);
  } else {
    LarguraChave = 420;
    LarguraBarras = 408;
    // Clears the image so that a form prepared again for a manifest without a QR code keeps no old
    // one.
    imgQRCode = QImage();
  }
  // Must precede the measuring below, which needs the issuer's name, the logo flag and the
  // formatted key.
  PreencherCabecalho();
  // What every page's header measures, measured once.
  fFonteNome = FonteDAMDFe(10, true);
  // The width has to be the one the header paints with. With a logo the text starts at 98 and has
  // 332 - 98 - 4 = 230, the same as 332 - 102; without one it starts at 4 and has 324. A long name
  // is held to 40 so that the address keeps its room.
  fAlturaNome = std::min(40.0, TRLPintor::Medir(rlmEmitente, fFonteNome, kDamdfeEmitente - (LogoCarregado ? 102 : 8)).height());
  fDadosEmitente = rlmDadosEmitente.join(QLatin1Char('\n'));
  fFonteChave = FonteDAMDFe(9, true);
  // Shrinks the key's font by half a point at a time until the key fits the bars' width, and stops
  // at 5 points even if it is still wider.
  while (fFonteChave.pointSizeF() > 5 && TRLPintor::LarguraTexto(rllChave, fFonteChave) > LarguraBarras)
    fFonteChave.setPointSizeF(fFonteChave.pointSizeF() - 0.5);
  PreencherRodo();
  PreencherOutrosModais();
  PreencherDocumentos();
  PreencherRodape();
}

void TfrlDAMDFeRLRetrato::PreencherCabecalho() {
  const TMDFe& m = *fpMDFe;
  const TVOZaMDFeDAMDFeClass& d = *fpDAMDFe;
  const auto& e = m.Emit.enderEmit;
  LogoCarregado = TDFeReportFortes::CarregarLogo(rliLogo, d.Logo);
  // Expanding needs a logo that was really loaded. The expanded logo takes the place of the
  // issuer's texts, so without this condition a missing image would leave the area blank.
  LogoExpandido = d.ExpandeLogoMarca && LogoCarregado;
  rlmEmitente = m.Emit.xNome;
  rlmDadosEmitente.clear();
  // A street number of "0" stands for none and is left out; with 5 the line reads "Rua XV de
  // Novembro, 5".
  rlmDadosEmitente << e.xLgr + (e.nro == u"0" ? QString() : QStringLiteral(", ") + e.nro);
  if (!e.xCpl.isEmpty()) rlmDadosEmitente << e.xCpl;
  if (!e.xBairro.isEmpty()) rlmDadosEmitente << e.xBairro;
  rlmDadosEmitente << QStringLiteral("CEP: ") + FormatarCEP(e.CEP) + QStringLiteral(" - ") + e.xMun +
                          QStringLiteral(" - ") + e.UF;
  rlmDadosEmitente << QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(m.Emit.CNPJCPF);
  rlmDadosEmitente << QStringLiteral("INSCRIÇÃO ESTADUAL: ") + m.Emit.IE;
  rlmDadosEmitente << QStringLiteral("TELEFONE: ") + FormatarFone(e.fone);
  if (!d.Site.trimmed().isEmpty()) rlmDadosEmitente << QStringLiteral("SITE: ") + d.Site;
  if (!d.Email.trimmed().isEmpty()) rlmDadosEmitente << QStringLiteral("E-MAIL: ") + d.Email;

  // The Id is a four-character prefix and the 44 digits of the key, so the key starts at position
  // 4. The bars use the bare digits and the text below them the grouped form.
  CodigoBarras = m.infMDFe.Id.mid(4, 44);
  rllChave = FormatarChaveAcesso(CodigoBarras);
  // Contingency comes before the other two sources: the legal notice prints even when the printer
  // has a Protocolo of its own. After it the printer's text wins over the protocol stored in the
  // manifest.
  ProtocoloContingencia = m.Ide.tpEmis != teNormal;
  if (ProtocoloContingencia) {
    rllProtocolo = QStringLiteral("Impressão em contingência. Obrigatória a autorização em 168 horas após esta Emissão (") +
                   FormatarDataHora(QDateTime::currentDateTime(), QStringLiteral("dd/mm/yyyy hh:nn")) +
                   QLatin1Char(')');
  } else if (!d.Protocolo.isEmpty()) {
    rllProtocolo = d.Protocolo;
  } else {
    rllProtocolo = m.procMDFe.nProt + QStringLiteral("   ") + DataHoraDAMDFe(m.procMDFe.dhRecbto);
  }
  rllModelo = m.Ide.modelo;
  // Series 1 prints as 001; a longer number is not cut.
  rllSerie = CompletarEsquerda(QString::number(m.Ide.serie), 3, QLatin1Char('0'));
  rllNumMDFe = FormatarValorBR(double(m.Ide.nMDF), QStringLiteral("000,000,000"));
  rllEmissao = DataHoraDAMDFe(m.Ide.dhEmi);
  rllUFCarrega = m.Ide.UFIni;
  rllUFDescarrega = m.Ide.UFFim;

  rllModal = DamdfeTitulo(m.Ide.modal);
  rllqCTe = QString::number(m.tot.qCTe);
  rllqNFe = QString::number(m.tot.qNFe);
  rllqMDFe = QString::number(m.tot.qMDFe);
  // Any unit other than uTON is labelled as kilograms; the quantity itself is printed as it
  // stands, without conversion.
  rlLabel12 = m.tot.cUnid == uTON ? QStringLiteral("PESO TOTAL (Ton)") : QStringLiteral("PESO TOTAL (Kg)");
  rllPesoTotal = FormatarValorBR(m.tot.qCarga, QStringLiteral(",#0.0000"));
  rllValorMercadoria = FormatarValorBR(m.tot.vCarga.ToDouble(), QStringLiteral(",#0.00"));
}

// Fills the lists of the road band. They are cleared before the modal is tested, so a form
// prepared again for another modal does not keep old plates or drivers.
void TfrlDAMDFeRLRetrato::PreencherRodo() {
  const TMDFe& m = *fpMDFe;
  const auto& r = m.rodo;
  rlmPlaca.clear();
  rlmRNTRC.clear();
  rlmCPF.clear();
  rlmCondutor.clear();
  rlmRespCNPJ.clear();
  rlmFornCNPJ.clear();
  rlmNumComprovante.clear();
  rlmRespSeguradora.clear();
  rlmRespApolice.clear();
  rlmRespSeguro.clear();
  if (m.Ide.modal != moRodoviario) return;
  // The place of the RNTRC depends on the layout version: before 3 it lies in the road group
  // itself, from 3 on in infANTT. This value is the fallback for vehicles without one.
  const QString rntrc = m.infMDFe.versao < 3 ? r.RNTRC : r.infANTT.RNTRC;
  rlmPlaca << DamdfePlaca(r.veicTracao.placa, r.veicTracao.UF);
  // The number in the vehicle's prop group goes first. Something is added for every plate, even an
  // empty text, because plates and numbers are matched by their line.
  rlmRNTRC << (r.veicTracao.prop.RNTRC.isEmpty() ? rntrc : r.veicTracao.prop.RNTRC);
  for (int i = 0; i < r.veicReboque.Count(); ++i) {
    const auto& v = r.veicReboque[i];
    rlmPlaca << DamdfePlaca(v.placa, v.UF);
    rlmRNTRC << (v.prop.RNTRC.isEmpty() ? rntrc : v.prop.RNTRC);
  }
  for (int i = 0; i < r.veicTracao.condutor.Count(); ++i) {
    rlmCPF << FormatarCPF(r.veicTracao.condutor[i].CPF);
    rlmCondutor << r.veicTracao.condutor[i].xNome;
  }
  // A payer may be a person (CPFPg of layout 3.00): each number in its own form.
  const auto& vales = r.valePed.disp.Count() > 0 ? r.valePed.disp : r.infANTT.valePed.disp;
  // The tolls come from r.valePed when it has entries, and otherwise from infANTT. The three lists
  // grow together, so that payer, supplier and receipt of one toll share a line.
  for (int i = 0; i < vales.Count(); ++i) {
    rlmRespCNPJ << FormatarCNPJouCPF(vales[i].CNPJPg);
    rlmFornCNPJ << FormatarCNPJouCPF(vales[i].CNPJForn);
    rlmNumComprovante << vales[i].nCompra;
  }
  // The heading has room for one responsible party, which is taken from the first insurance;
  // insurers and policies are listed for them all.
  if (m.seg.Count() > 0) rlmRespSeguro = RspSegMDFeToDescricao(m.seg[0].respSeg);
  for (int i = 0; i < m.seg.Count(); ++i) {
    rlmRespSeguradora << m.seg[i].xSeg;
    rlmRespApolice << m.seg[i].nApol;
  }
}

// Runs for every modal, as the band conditions decide what shows. The order of the values in
// CamposAereo and CamposFerrov must follow the captions in their bands, because the two are
// matched by position.
void TfrlDAMDFeRLRetrato::PreencherOutrosModais() {
  const TMDFe& m = *fpMDFe;
  const auto& a = m.aereo;
  CamposAereo = QStringList{QString::number(a.nac), QString::number(a.matr), a.nVoo, a.cAerEmb, a.cAerDes,
                            a.dVoo.isValid() ? FormatarData(a.dVoo, QStringLiteral("DD/MM/YYYY")) : QString()};
  const auto& f = m.ferrov;
  CamposFerrov = QStringList{f.xPref, DataHoraDAMDFe(f.dhTrem), f.xOri, f.xDest, QString::number(f.qVag)};
  const auto& q = m.aquav;
  rllCodEmbar = q.cEmbar;
  rllNomeEmbar = q.xEmbar;
  rlmCodCarreg.clear();
  rlmNomeCarreg.clear();
  rlmCodDescarreg.clear();
  rlmNomeDescarreg.clear();
  for (int i = 0; i < q.infTermCarreg.Count(); ++i) {
    rlmCodCarreg << q.infTermCarreg[i].cTermCarreg;
    rlmNomeCarreg << q.infTermCarreg[i].xTermCarreg;
  }
  for (int i = 0; i < q.infTermDescarreg.Count(); ++i) {
    rlmCodDescarreg << q.infTermDescarreg[i].cTermDescarreg;
    rlmNomeDescarreg << q.infTermDescarreg[i].xTermDescarreg;
  }
}

// Gives one text line per document, grouped by type in a fixed order: CT-e, paper CT, NF-e, paper
// NF, MDF-e. That is also the order of reading on the page, left to right and then down.
QStringList TfrlDAMDFeRLRetrato::DocumentosMunicipio(int AIndice) const {
  const TMDFe& m = *fpMDFe;
  const auto& mun = m.infDoc.infMunDescarga[AIndice];
  // The type padded to 14, then the key in groups or the paper document.
  const auto linha = [](const char* tipo, const QString& resto) {
    const QLatin1String t(tipo);
    // Starts as blanks and is then overwritten: the type from position 0 and the rest from 14.
    // "NF-e" is thus followed by ten blanks. A type may have at most 14 characters, and the
    // longest here has 5.
    QString l(14 + resto.size(), QLatin1Char(' '));
    QChar* d = l.data();
    for (qsizetype i = 0; i < t.size(); ++i) d[i] = QLatin1Char(t[i]);
    std::copy(resto.cbegin(), resto.cend(), d + 14);
    return l;
  };
  QStringList r;
  r.reserve(mun.infCTe.Count() + mun.infCT.Count() + mun.infNFe.Count() + mun.infNF.Count() + mun.infMDFeTransp.Count());
  for (int i = 0; i < mun.infCTe.Count(); ++i) r << linha("CT-e", FormatarChaveAcesso(mun.infCTe[i].chCTe));
  // A paper CT is printed with the CNPJ or CPF of the manifest's issuer, while the paper NF below
  // has its own. Both then read number, " - ", series, "-", document.
  for (int i = 0; i < mun.infCT.Count(); ++i)
    r << linha("CT", FormatarCNPJouCPF(m.Emit.CNPJCPF) + QStringLiteral(" - ") + QString::number(mun.infCT[i].serie) +
                         QLatin1Char('-') + mun.infCT[i].nCT);
  for (int i = 0; i < mun.infNFe.Count(); ++i) r << linha("NF-e", FormatarChaveAcesso(mun.infNFe[i].chNFe));
  for (int i = 0; i < mun.infNF.Count(); ++i)
    r << linha("NF", FormatarCNPJouCPF(mun.infNF[i].CNPJ) + QStringLiteral(" - ") + QString::number(mun.infNF[i].serie) +
                         QLatin1Char('-') + QString::number(mun.infNF[i].nNF));
  for (int i = 0; i < mun.infMDFeTransp.Count(); ++i) r << linha("MDF-e", FormatarChaveAcesso(mun.infMDFeTransp[i].chMDFe));
  return r;
}

// Turns the municipalities into records for the detail band. fLinhas refers to Municipios by
// index, so both are cleared and filled in the same pass and must stay in step.
void TfrlDAMDFeRLRetrato::PreencherDocumentos() {
  const TMDFe& m = *fpMDFe;
  Municipios.clear();
  fLinhas.clear();
  for (int i = 0; i < m.infDoc.infMunDescarga.Count(); ++i) {
    TMunicipio mun;
    mun.rlbNumcipio = QStringLiteral("Município ") + m.infDoc.infMunDescarga[i].xMunDescarga + QLatin1Char(' ');
    const QStringList docs = DocumentosMunicipio(i);
    for (int k = 0; k < docs.size(); ++k) (k % 2 == 0 ? mun.rlmChave1 : mun.rlmChave2) << docs[k];
    // A municipality without documents still gets one row, which carries its name and closing
    // line.
    const int linhas = std::max<int>(1, int(mun.rlmChave1.size()));
    for (int l = 0; l < linhas; ++l) fLinhas.push_back({i, l, l == linhas - 1});
    Municipios.push_back(std::move(mun));
  }
  // The width matches the M - 8 that the detail band paints with. Changing one without the other
  // would cut the keys or shrink them needlessly.
  fFonteDocumentos = FonteDocumentos(RLMDFe.LarguraUtil() / 2 - 8);
  // Rounded up and measured once, since the rows share one font and hold a single line per
  // document.
  fAlturaDocumento = std::ceil(TRLPintor::Medir(QStringLiteral("0"), fFonteDocumentos, 100, false).height());
}

// The sample line has 68 zeros: 14 for the type and 54 for the key, which is 44 digits with a
// blank between its eleven groups. Zeros are enough because the font is fixed-width. The size goes
// down from 7 in half points and no lower than 4.
QFont TfrlDAMDFeRLRetrato::FonteDocumentos(double ALargura) const {
  // Courier keeps the padded type column aligned; the longest line (type
  // and a key in groups) must fit its half of the page.
  const QString maior = QString(14 + 54, QLatin1Char('0'));
  QFont f = FonteDAMDFe(7, false, QStringLiteral("Courier New"));
  while (f.pointSizeF() > 4 && TRLPintor::LarguraTexto(maior, f) > ALargura) f.setPointSizeF(f.pointSizeF() - 0.5);
  return f;
}

void TfrlDAMDFeRLRetrato::PreencherRodape() {
  const TMDFe& m = *fpMDFe;
  const TVOZaMDFeDAMDFeClass& d = *fpDAMDFe;
  QString obs = m.infAdic.infCpl;
  // The escaped break must be replaced before the semicolons, because it contains two of them; the
  // other order would tear it apart. "A;B&lt;BR&gt;C" becomes the three lines A, B and C.
  obs.replace(QStringLiteral("&lt;BR&gt;"), QStringLiteral("\n"), Qt::CaseInsensitive);
  obs.replace(QLatin1Char(';'), QLatin1Char('\n'));
  // Splitting an empty text would give one empty line, so no text gives an empty list instead.
  rlmObservacao = obs.isEmpty() ? QStringList() : obs.split(QLatin1Char('\n'));

  rllMsgTeste.clear();
  const int cStat = m.procMDFe.cStat;
  // The test environment comes first and hides the status: a cancelled manifest in homologation
  // still prints the homologation warning. Next comes a manifest with no status from the
  // authority.
  if (m.Ide.tpAmb == taHomologacao) {
    rllMsgTeste = QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
  } else if (cStat < 1) {
    rllMsgTeste = QStringLiteral("MDF-E NÃO ENVIADO PARA SEFAZ");
  } else {
    // These tests run in sequence and a later one overwrites an earlier one. With status 100 and
    // both Cancelada and Encerrado set, the stamp ends as "MDF-e ENCERRADO". Plain status 100
    // matches none of them, so the text stays empty and no stamp prints.
    if (cStat == 101 || d.Cancelada) rllMsgTeste = QStringLiteral("MDF-e CANCELADO");
    if (cStat == 100 && d.Encerrado) rllMsgTeste = QStringLiteral("MDF-e ENCERRADO");
    if (cStat == 110) rllMsgTeste = QStringLiteral("MDF-e DENEGADO");
    if (cStat != 100 && cStat != 101 && cStat != 110) rllMsgTeste = m.procMDFe.xMotivo;
  }
  rllMsgTesteVisivel = !rllMsgTeste.isEmpty();
  rllDataHoraImpressao = QStringLiteral("DATA E HORA DA IMPRESSÃO: ") +
                         FormatarDataHora(QDateTime::currentDateTime(), QStringLiteral("dd/mm/yyyy hh:nn"));
  if (!d.Usuario.isEmpty()) rllDataHoraImpressao += QStringLiteral("   USUÁRIO: ") + d.Usuario;
  rllSistema = d.Sistema.isEmpty() ? QString() : QStringLiteral("Desenvolvido por ") + d.Sistema;
}

// ---- bands ----

void TfrlDAMDFeRLRetrato::MontarBandas() {
  // The report's frame round the printable area of every page.
  RLMDFe.Fundo = [this](const TRLPaginaPreparada&) {
    TRLItem i;
    i.Tipo = TRLItem::itRetangulo;
    // The background is placed from the corner of the sheet, so the margins in millimetres are
    // turned into pixels here. The bands themselves count from the printable area.
    i.Area = QRectF(RLMDFe.MargemEsquerda * kRLPixelsPorMM, RLMDFe.MargemSuperior * kRLPixelsPorMM, RLMDFe.LarguraUtil(),
                    RLMDFe.AlturaUtil());
    return QList<TRLItem>{i};
  };

  // The header of every page, with fixed heights: 146 for issuer, key and QR code, 30 for the
  // title and 30 for the identification row. It paints what the report start measured and does no
  // fitting of its own.
  TRLBand& cabecalho = RLMDFe.AdicionarBanda(QStringLiteral("rlb_1_DadosManifesto"), btCabecalhoPagina, [this](TRLPintor& p, int) {
    const double W = p.Largura();
    // Issuer.
    if (LogoExpandido) {
      // The expanded logo fills the issuer's area, so name and address are not painted.
      p.Imagem(QRectF(2, 2, 330, 142), rliLogo);
    } else {
      double x = 4;
      if (LogoCarregado) {
        p.Imagem(QRectF(4, 4, 90, 90), rliLogo);
        x = 98;
      }
      const double w = kDamdfeEmitente - x - 4;
      p.Texto(QRectF(x, 4, w, fAlturaNome), rlmEmitente, fFonteNome, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
      // The address starts 2 under the name and ends at 142, above the line at 146. A name of full
      // height, 40, leaves it 142 - 46 = 96.
      p.Texto(QRectF(x, 6 + fAlturaNome, w, 142 - 6 - fAlturaNome), fDadosEmitente, FonteDAMDFe(7),
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    }
    p.Linha(QPointF(kDamdfeEmitente, 0), QPointF(kDamdfeEmitente, 146));
    // Key panel.
    const double xk = kDamdfeEmitente + 5;
    // The panel never reaches past the space that is left after the issuer, the QR code and a
    // border of 5 on both sides, even when wide margins make the page narrower.
    const double wk = std::min(LarguraBarras, W - kDamdfeEmitente - (QRCodeVisivel ? kDamdfeQRCode : 0) - 10);
    p.Texto(QRectF(xk, 2, wk, 10), QStringLiteral("Controle do Fisco"), FonteDAMDFe(6), Qt::AlignLeft | Qt::AlignTop);
    // The bars keep a quiet zone of ten modules on each side within the code's width.
    const double zona = 10 * wk / (kDamdfeModulosChave + 20);
    p.Barras(QRectF(xk + zona, 14, wk - 2 * zona, 40), CodigoBarras);
    p.Texto(QRectF(xk, 57, wk, 10), QStringLiteral("Chave de acesso"), FonteDAMDFe(6), Qt::AlignLeft | Qt::AlignTop);
    p.Texto(QRectF(xk, 68, wk, 15), rllChave, fFonteChave, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    p.Linha(QPointF(kDamdfeEmitente, 86), QPointF(std::min(W, kDamdfeEmitente + wk + 10), 86));
    p.Texto(QRectF(xk, 89, wk, 10), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), FonteDAMDFe(6),
            Qt::AlignLeft | Qt::AlignTop);
    // The contingency notice is much longer than a protocol, so it takes 5 points to fit the same
    // 42 of height.
    p.Texto(QRectF(xk, 101, wk, 42), rllProtocolo, ProtocoloContingencia ? FonteDAMDFe(5) : FonteDAMDFe(8, true),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    // QR code with its frame line.
    if (QRCodeVisivel) {
      const double xq = W - kDamdfeQRCode;
      p.Linha(QPointF(xq, 0), QPointF(xq, 146));
      // The code is a square of 110, centred in its column and in the height: 5 from the line at
      // its left and 18 from the top.
      const double lado = kDamdfeQRCode - 10;
      p.Imagem(QRectF(xq + (kDamdfeQRCode - lado) / 2, (146 - lado) / 2, lado, lado), imgQRCode);
    }
    p.Linha(QPointF(0, 146), QPointF(W, 146));
    // Title.
    p.Texto(QRectF(8, 148, 150, 26), QStringLiteral("DAMDFE"), FonteDAMDFe(14, true), Qt::AlignLeft | Qt::AlignVCenter);
    p.Texto(QRectF(150, 148, W - 158, 26), QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
            FonteDAMDFe(9), Qt::AlignLeft | Qt::AlignVCenter);
    p.Linha(QPointF(0, 176), QPointF(W, 176));
    // Identification row.
    const double y = 176;
    // Start and end of the seven cells. The first five are fixed up to 455 and the two states
    // share the rest: with a width of 755 they run 455 to 605 and 605 to 755.
    const std::vector<std::pair<double, double>> colunas{{0, 55},   {55, 110},  {110, 215}, {215, 285},
                                                         {285, 455}, {455, 455 + (W - 455) / 2}, {455 + (W - 455) / 2, W}};
    const QStringList rotulos{QStringLiteral("MODELO"), QStringLiteral("SÉRIE"), QStringLiteral("NÚMERO"), QStringLiteral("FOLHA"),
                              QStringLiteral("DATA E HORA DE EMISSÃO"), QStringLiteral("UF Carrega"),
                              QStringLiteral("UF Descar.")};
    const QStringList valores{rllModelo, rllSerie, rllNumMDFe,
                              QString::number(p.Pagina) + QStringLiteral(" / ") + QString::number(p.TotalPaginas),
                              rllEmissao, rllUFCarrega, rllUFDescarrega};
    for (size_t c = 0; c < colunas.size(); ++c) {
      if (c > 0) p.Linha(QPointF(colunas[c].first, y), QPointF(colunas[c].first, y + 30));
      DamdfeCelula(p, colunas[c].first, y, colunas[c].second - colunas[c].first, rotulos[int(c)], valores[int(c)],
                   Qt::AlignHCenter);
    }
    p.Linha(QPointF(0, y + 30), QPointF(W, y + 30));
    p.Y = y + 30;
  });
  // The sum of the rows above, 146 + 30 + 30. It has to change together with them and with the
  // final p.Y.
  cabecalho.Altura = 206;

  // The modal bands and the totals print on page 1 only.
  const auto primeira = [this](const QString& nome, double altura, TModalMDFe modal,
                               std::function<void(TRLPintor&)> pintar) -> TRLBand& {
    // The painting function is captured by value because the band keeps it long after this helper
    // has returned.
    TRLBand& b = RLMDFe.AdicionarBanda(nome, btCabecalhoPagina, [pintar](TRLPintor& p, int) {
      p.Linha(QPointF(0, 0), QPointF(p.Largura(), 0));
      pintar(p);
    });
    b.SomentePrimeiraPagina = true;
    b.Altura = altura;
    // The modal is read when the band is about to print, since no manifest is set while the bands
    // are built. A manifest of another modal leaves the band out.
    b.AntesImprimir = [this, modal](int) { return fpMDFe && fpMDFe->Ide.modal == modal; };
    return b;
  };

  // Four blocks in two rows. The line between the rows and the bottom follow the longest list, so
  // many drivers push the tolls and insurances down instead of running over them.
  TRLBand& rodo = primeira(QStringLiteral("rlb_2_Rodo"), 0, moRodoviario, [this](TRLPintor& p) {
    const double W = p.Largura(), M = W / 2;
    const QFont titulo = FonteDAMDFe(7, true);
    p.Texto(QRectF(3, 2, M - 6, 11), QStringLiteral("Veículo"), titulo, Qt::AlignLeft | Qt::AlignTop);
    p.Texto(QRectF(M + 3, 2, M - 6, 11), QStringLiteral("Condutor"), titulo, Qt::AlignLeft | Qt::AlignTop);
    const double f1 = DamdfeColunas(p, 14, {{0, &rlmPlaca}, {M / 2, &rlmRNTRC}}, {QStringLiteral("Placa"), QStringLiteral("RNTRC")}, M);
    const double f2 = DamdfeColunas(p, 14, {{M, &rlmCPF}, {M + 90, &rlmCondutor}}, {QStringLiteral("CPF"), QStringLiteral("Nome")}, W);
    // The upper row is at least 104 high. Seven lines end at 14 + 11 + 70 = 95 and stay within it;
    // eight end at 105 and move the line to 109.
    const double meio = std::max({104.0, f1 + 4, f2 + 4});
    p.Linha(QPointF(M, 0), QPointF(M, meio));
    p.Linha(QPointF(0, meio), QPointF(W, meio));
    p.Texto(QRectF(3, meio + 2, M - 6, 11), QStringLiteral("Vale Pedágio"), titulo, Qt::AlignLeft | Qt::AlignTop);
    p.Texto(QRectF(M + 3, meio + 2, M - 6, 11), QStringLiteral("Responsável pelo Seguro - ") + rlmRespSeguro, titulo,
            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    const double f3 = DamdfeColunas(p, meio + 14, {{0, &rlmRespCNPJ}, {M / 3, &rlmFornCNPJ}, {2 * M / 3, &rlmNumComprovante}},
                                    {QStringLiteral("Responsável CNPJ"), QStringLiteral("Fornecedor CNPJ"),
                                     QStringLiteral("N. Comprovante")},
                                    M);
    const double f4 = DamdfeColunas(p, meio + 14, {{M, &rlmRespSeguradora}, {M + M / 2, &rlmRespApolice}},
                                    {QStringLiteral("Nome da Seguradora"), QStringLiteral("Número da Apólice")}, W);
    // Reports the lower end through p.Y below: 208 as a rule, or 4 under the longer of the two
    // lower lists.
    const double fim = std::max({kDamdfeAlturaRodo, f3 + 4, f4 + 4});
    p.Linha(QPointF(M, meio), QPointF(M, fim));
    p.Y = fim;
  });
  rodo.Altura = 0;  // 208, or taller when its lists need it

  // Has no modal condition, unlike the bands made by the helper, so the first page shows a modal
  // title for every manifest.
  TRLBand& modal = RLMDFe.AdicionarBanda(QStringLiteral("RLBand2"), btCabecalhoPagina, [this](TRLPintor& p, int) {
    p.Texto(QRectF(0, 2, p.Largura(), 16), rllModal, FonteDAMDFe(9, true), Qt::AlignCenter);
  });
  modal.Altura = 20;
  modal.SomentePrimeiraPagina = true;

  TRLBand& totais = RLMDFe.AdicionarBanda(QStringLiteral("RLBand1"), btCabecalhoPagina, [this](TRLPintor& p, int) {
    const double W = p.Largura();
    p.Linha(QPointF(0, 0), QPointF(W, 0));
    // The fourth caption is a field, because the unit of weight varies with the manifest and is
    // known only after the report start.
    const QStringList rotulos{QStringLiteral("QTDE CT-e"), QStringLiteral("QTDE NF-e"), QStringLiteral("QTDE MDF-e"), rlLabel12,
                              QStringLiteral("VALOR DA MERCADORIA R$")};
    const QStringList valores{rllqCTe, rllqNFe, rllqMDFe, rllPesoTotal, rllValorMercadoria};
    // Six edges for five cells: three counts of 90 each, then weight and value in equal halves of
    // what is left. The loop reads x[c + 1], so the right edge W must be in the array.
    const std::array<double, 6> x{0, 90, 180, 270, 270 + (W - 270) / 2, W};
    for (size_t c = 0; c < 5; ++c) {
      if (c > 0) p.Linha(QPointF(x[c], 0), QPointF(x[c], 30));
      DamdfeCelula(p, x[c], 0, x[c + 1] - x[c], rotulos[int(c)], valores[int(c)], c < 3 ? Qt::AlignHCenter : Qt::AlignRight);
    }
  });
  totais.Altura = 30;
  totais.SomentePrimeiraPagina = true;

  primeira(QStringLiteral("rlb_3_Aereo"), kDamdfeAlturaAereo, moAereo, [this](TRLPintor& p) {
    const QStringList rotulos{QStringLiteral("Nacionalidade da Aeronave"), QStringLiteral("Matrícula da Aeronave"),
                              QStringLiteral("Número do Voo"), QStringLiteral("Aeródromo de Embarque"),
                              QStringLiteral("Aeródromo de Destino"), QStringLiteral("Data do Voo")};
    const double w = p.Largura() / 6;
    for (int c = 0; c < 6; ++c) {
      if (c > 0) p.Linha(QPointF(w * c, 0), QPointF(w * c, 30));
      // value(c) gives an empty text for a missing position, so a short list leaves a blank cell.
      DamdfeCelula(p, w * c, 0, w, rotulos[c], CamposAereo.value(c));
    }
  });
  primeira(QStringLiteral("rlb_4_Aquav"), kDamdfeAlturaAquav, moAquaviario, [this](TRLPintor& p) {
    const double W = p.Largura(), M = W / 2;
    DamdfeCelula(p, 0, 0, 150, QStringLiteral("Código da Embarcação"), rllCodEmbar);
    p.Linha(QPointF(150, 0), QPointF(150, 30));
    DamdfeCelula(p, 150, 0, W - 150, QStringLiteral("Nome da Embarcação"), rllNomeEmbar);
    p.Linha(QPointF(0, 30), QPointF(W, 30));
    p.Linha(QPointF(M, 30), QPointF(M, kDamdfeAlturaAquav));
    // The left half passes M as its right edge and the right half passes W, which keeps long
    // terminal names from crossing the middle line.
    DamdfeColunas(p, 32, {{0, &rlmCodCarreg}, {70, &rlmNomeCarreg}},
                  {QStringLiteral("Código"), QStringLiteral("Nome do Terminal de Carregamento")}, M);
    DamdfeColunas(p, 32, {{M, &rlmCodDescarreg}, {M + 70, &rlmNomeDescarreg}},
                  {QStringLiteral("Código"), QStringLiteral("Nome do Terminal de Descarregamento")}, W);
  });
  primeira(QStringLiteral("rlb_5_Ferrov"), kDamdfeAlturaFerrov, moFerroviario, [this](TRLPintor& p) {
    const QStringList rotulos{QStringLiteral("Prefixo do Trem"), QStringLiteral("Data e Hora de Liberação"),
                              QStringLiteral("Origem"), QStringLiteral("Destino"), QStringLiteral("Quantidade de Vagões")};
    const double w = p.Largura() / 5;
    for (int c = 0; c < 5; ++c) {
      if (c > 0) p.Linha(QPointF(w * c, 0), QPointF(w * c, 30));
      DamdfeCelula(p, w * c, 0, w, rotulos[c], CamposFerrov.value(c));
    }
  });

  // Heading of the documents, on every page.
  TRLBand& titulos = RLMDFe.AdicionarBanda(QStringLiteral("rlb_7_Documentos_Titulos"), btCabecalhoPagina, [this](TRLPintor& p, int) {
    const double W = p.Largura(), M = W / 2;
    p.Linha(QPointF(0, 0), QPointF(W, 0));
    p.Texto(QRectF(0, 2, W, 12), QStringLiteral("RELAÇÃO DOS DOCUMENTOS FISCAIS ELETRÔNICOS"), FonteDAMDFe(8, true),
            Qt::AlignHCenter | Qt::AlignTop);
    // Width of one character in the documents' font. The captions are placed by counting
    // characters, so they stay over their columns whatever size the font was shrunk to.
    const double c = TRLPintor::LarguraTexto(QStringLiteral("0"), fFonteDocumentos);
    for (const double x : {4.0, M + 4}) {
      const QFont f = FonteDAMDFe(6, true);
      p.Texto(QRectF(x, 17, 14 * c, 10), QStringLiteral("TP DOC."), f, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      p.Texto(QRectF(x + 14 * c, 17, 21 * c, 10), QStringLiteral("CNPJ/CPF EMITENTE"), f,
              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      // Position 35 is where the series of a paper document starts: 14 for the type, 18 for a
      // formatted CNPJ such as 78.393.592/0001-46 and 3 for " - ".
      p.Texto(QRectF(x + 35 * c, 17, M - 35 * c - 8, 10), QStringLiteral("SÉRIE/NRO. DOCUMENTO"), f,
              Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    }
    p.Linha(QPointF(0, 28), QPointF(W, 28));
  });
  titulos.Altura = 29;

  // One record per row of two documents; the municipality's caption over
  // its first row, a line under its last.
  TRLBand& itens = RLMDFe.AdicionarBanda(QStringLiteral("rlbItens"), btDetalhe, [this](TRLPintor& p, int r) {
    // The record number is an index into the flattened rows, and the row says which municipality
    // it belongs to and which line of its lists to paint.
    const TLinha& l = fLinhas[size_t(r)];
    FNumItem = l.Municipio;
    const TMunicipio& mun = Municipios[size_t(l.Municipio)];
    const double W = p.Largura(), M = W / 2;
    double y = 1;
    if (l.Linha == 0) {
      p.Texto(QRectF(4, y, W - 8, 12), mun.rlbNumcipio, FonteDAMDFe(7, true), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
      y += 12;
    }
    const double h = fAlturaDocumento;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // Both sides are checked: the right one is missing in the last row of an odd count, and both
    // are missing in the row of a municipality without documents.
    if (l.Linha < mun.rlmChave1.size()) p.Texto(QRectF(4, y, M - 8, h), mun.rlmChave1[l.Linha], fFonteDocumentos, flags);
    if (l.Linha < mun.rlmChave2.size()) p.Texto(QRectF(M + 4, y, M - 8, h), mun.rlmChave2[l.Linha], fFonteDocumentos, flags);
    y += h;
    if (l.Ultima) {
      y += 2;
      p.Linha(QPointF(0, y), QPointF(W, y));
    }
    // The height of a record varies. With a text height of 10, a middle row ends at 11, a first
    // row at 23, and a row that is first and last at once at 25.
    p.Y = y;
  });
  // Given as a function because the rows do not exist yet when the bands are built; they are
  // counted after the report start has filled them.
  itens.Registros = [this] { return int(fLinhas.size()); };

  // Observations, stamp and printing moment, on the last page.
  TRLBand& obs = RLMDFe.AdicionarBanda(QStringLiteral("rlb_6_Observacao"), btRodapePagina, [this](TRLPintor& p, int) {
    const double W = p.Largura();
    p.Linha(QPointF(0, 0), QPointF(W, 0));
    p.Texto(QRectF(4, 2, W - 8, 10), QStringLiteral("Observação"), FonteDAMDFe(7, true), Qt::AlignLeft | Qt::AlignTop);
    // From here the position is kept in p.Y, which moves down with each memo, so wrapped
    // observations make the footer taller.
    p.Y = 13;
    // An empty line is painted as one blank, so that paragraphs set apart in the text stay apart
    // on paper.
    for (const QString& l : rlmObservacao) p.Memo(l.isEmpty() ? QStringLiteral(" ") : l, FonteDAMDFe(8), Qt::AlignLeft, 4, W - 8);
    // Keeps the observations' block at least 40 high, so the footer does not collapse when there
    // is no text.
    p.Y = std::max(p.Y + 2, 40.0);
    if (rllMsgTesteVisivel) {
      const QFont f = FonteDAMDFe(16, true);
      p.Memo(rllMsgTeste, f, Qt::AlignHCenter, 4, W - 8, kDamdfeCinza);
      p.Espaco(4);
    }
    // Both texts share this row, so the position is taken once; p.Y is then set 12 below it to
    // close the band.
    const double y = p.Y;
    p.Texto(QRectF(4, y, W / 2, 11), rllDataHoraImpressao, FonteDAMDFe(6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    p.Texto(QRectF(W / 2, y, W / 2 - 4, 11), rllSistema, FonteDAMDFe(6), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine);
    p.Y = y + 12;
  });
  obs.SomenteUltimaPagina = true;
}
