// The PAF footer of a coupon: program identification, pre-sale and DAV
// references, fuel dispensings, restaurant conference, the state consumer
// programmes and the approximate taxes, put before the closing observation.

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QRegularExpression>

namespace {

QString ValorRodape(double v) { return FormatarValorBR(v, QStringLiteral(",#0.00")); }

// Delphi-style float formatting of a footer text given by the user: "%f",
// "%n", "%g", "%m" and "%e" with optional width and precision, "%%" a percent sign.
QString FormatarTextoImposto(const QString& Formato, const QList<double>& Valores) {
  // The groups are the left-align flag, width, precision and conversion letter. A percent sign
  // that does not start a complete specifier is copied through as ordinary text, while one
  // followed directly by a conversion letter must be doubled to print literally.
  static const QRegularExpression re(QStringLiteral(R"(%(-?)(\d*)(?:\.(\d+))?([fFnNgGmMeEdDsS%]))"));
  QString r;
  qsizetype pos = 0;
  int arg = 0;
  auto it = re.globalMatch(Formato);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    r += Formato.mid(pos, m.capturedStart() - pos);
    pos = m.capturedEnd();
    const QChar tipo = m.captured(4).at(0).toLower();
    if (tipo == QLatin1Char('%')) {
      r += QLatin1Char('%');
      continue;
    }
    // Specifiers take values strictly in order, and one beyond the end of the list prints zero
    // instead of reading out of range. A doubled percent sign leaves the loop pass earlier, so it
    // uses up no value.
    const double v = arg < Valores.size() ? Valores.at(arg) : 0;
    ++arg;
    // Precision defaults to two decimals. With "%8.3n" the mask becomes ",0.000" and the result is
    // padded on the left to 8 characters; a precision of 0 drops the decimal part of the mask
    // altogether.
    const int prec = m.captured(3).isEmpty() ? 2 : m.captured(3).toInt();
    QString t;
    const QString casas = prec > 0 ? QStringLiteral(".") + QString(prec, QLatin1Char('0')) : QString();
    // Only n and m ask for digit grouping. The other letters, d, s, e and g included, share the
    // plain fixed mask.
    if (tipo == QLatin1Char('n') || tipo == QLatin1Char('m')) t = FormatarValorBR(v, QStringLiteral(",0") + casas);
    else t = FormatarValorBR(v, QStringLiteral("0") + casas);
    const int largura = m.captured(2).toInt();
    t = m.captured(1).isEmpty() ? t.rightJustified(largura) : t.leftJustified(largura);
    r += t;
  }
  return r + Formato.mid(pos);
}

}  // namespace

QString TVURaDORComponente::QuebraRodape(const QString& Texto) const {
  return QuebraLinhaRodape ? kCRLF + Texto : Texto;
}

// Builds the whole footer, but is not a pure getter: it empties the fuel list at the end, so a
// second call without refilling that list returns a footer without dispensings.
QString TVURaDORComponente::GetRodapePaf() {
  TVURaDORInfoRodapeCupom& info = fsECF->InfoRodapeCupom();
  QString r;
  if (!info.MD5().trimmed().isEmpty()) {
    r = QStringLiteral("MD-5:") + info.MD5().trimmed();
    const TVURaDORConsumidor& c = fsECF->Consumidor();
    // The mark is glued to the MD-5 text, so it appears only when an MD-5 is set, the DF programme
    // is on and the consumer was already sent with a document.
    if (info.NotaLegalDF.Imprimir && c.Enviado() && !c.Documento().isEmpty()) r += QStringLiteral("\"NL\"");
  }
  const struct {
    const QString* valor;
    const char* prefixo;
  } referencias[] = {{&info.PreVenda, "PV"},
                     {&info.Dav, "DAV"},
                     {&info.DavFarm, "Fórmula manipulada conf. DAV nº : "},
                     {&info.DavOs, "DAV-OS"},
                     {&info.NF, "NF:"}};
  for (const auto& ref : referencias)
    if (!ref.valor->trimmed().isEmpty()) r += QuebraRodape(QString::fromUtf8(ref.prefixo) + ref.valor->trimmed());
  // Each section may come back empty. Trimming the accumulated text before adding the next line
  // break keeps empty sections from piling up blank lines between the others.
  for (const QString& parte : {RodapeAbastecimentos(), RodapeRestaurante(), RodapeProgramasEstaduais(), RodapeImpostos()})
    r = r.trimmed() + QLatin1Char('\n') + parte.trimmed();
  if (!info.Placa.trimmed().isEmpty()) r += QStringLiteral("\nPlaca: ") + info.Placa.trimmed();
  // Must stay after the sections are built, because RodapeAbastecimentos reads this same list
  // through the reference. Clearing it keeps these dispensings from being repeated on the next
  // coupon.
  info.PostoCombustivel.clear();
  info.PostoCombustivel.Imprimir = false;
  return TextoNativo(r.trimmed());
}

QString TVURaDORComponente::RodapeAbastecimentos() {
  const TVOZARodapeAbastecimentos& lista = fsECF->InfoRodapeCupom().PostoCombustivel;
  if (!lista.Imprimir || lista.isEmpty()) return {};
  QString r;
  for (const TVOZARodapeAbastecimento& a : lista) {
    // One line per dispensing, with the nozzle padded to two digits, so Bico 3 gives "#CF:B03".
    r += QStringLiteral("\n#CF:B") + QString::number(a.Bico).rightJustified(2, QLatin1Char('0')) +
         QStringLiteral(" EI") + FormatarValorBR(a.EI, QStringLiteral("0000000.000")) + QStringLiteral(" EF") +
         FormatarValorBR(a.EF, QStringLiteral("0000000.000")) + QStringLiteral(" V") +
         FormatarValorBR(a.Volume, QStringLiteral("0.000"));
    // Automatico wins if both flags are set; with neither, no letter follows the volume.
    if (a.Automatico) r += QLatin1Char('A');
    else if (a.Manual) r += QLatin1Char('M');
  }
  return TextoNativo(r);
}

QString TVURaDORComponente::RodapeRestaurante() {
  const TVURaDORRodapeRestaurante& m = fsECF->InfoRodapeCupom().Restaurante;
  if (!m.Imprimir) return {};
  const QString nome = m.ContaCliente ? QStringLiteral("Conta de Cliente") : QStringLiteral("Mesa");
  QString r;
  // A COO below 1 means no conference was issued, and only this branch prints the table or account
  // number.
  if (m.COO < 1) {
    r = QLatin1Char('\n') + nome + QLatin1Char(' ') + m.Mesa + QStringLiteral(" – SEM EMISSÃO DE CONFERÊNCIA DE ") +
        nome.toUpper();
  } else {
    // Fixed widths: ECF 1 and COO 123 for a table give "ECF:001 - Conf. de Mesa – COO:000123". CER
    // is left out when it is not positive.
    r = QStringLiteral("\nECF:") + QString::number(m.ECF).rightJustified(3, QLatin1Char('0')) +
        QStringLiteral(" - Conf. de ") + nome;
    if (m.CER > 0) r += QStringLiteral(" - CER:") + QString::number(m.CER).rightJustified(4, QLatin1Char('0'));
    r += QStringLiteral(" – COO:") + QString::number(m.COO).rightJustified(6, QLatin1Char('0'));
  }
  return TextoNativo(r);
}

QString TVURaDORComponente::RodapeProgramasEstaduais() {
  const TVURaDORInfoRodapeCupom& info = fsECF->InfoRodapeCupom();
  // Expresses the subtotal in whole cents without a separator, so 25.50 becomes "2550".
  const auto centavos = [this] { return QString::number(TruncarFixo(fsECF->Subtotal() * 100)); };
  QString r;
  // At most one programme is printed. If several flags are set, the order of this chain decides.
  if (info.CupomMania) {
    r = QStringLiteral("\nCUPOM MANIA, CONCORRA A PRÊMIOS\nENVIE SMS P/ ") + CupomManiaSMS + QStringLiteral(": ") +
        SomenteNumeros(fsECF->IE()).left(8) + fsECF->DataHora().toString(QStringLiteral("ddMMyy")) +
        QString::number(fsECF->NumCupom().trimmed().toInt()).rightJustified(6, QLatin1Char('0')) +
        QString::number(fsECF->NumECF().trimmed().toInt()).rightJustified(3, QLatin1Char('0')) +
        QLatin1Char('\n') + CupomManiaPROCON + QLatin1Char('\n') + CupomManiaALERJ;
  } else if (info.MinasLegal) {
    r = QStringLiteral("\nMINAS LEGAL: %1 %2 %3")
            .arg(SomenteNumeros(fsECF->CNPJ()), fsECF->DataHora().toString(QStringLiteral("ddMMyyyy")), centavos());
  } else if (info.ParaibaLegal) {
    r = QStringLiteral("\nPARAÍBA LEGAL – RECEITA CIDADÃ\nTORPEDO PREMIADO:\n%1 %2 %3 %4")
            .arg(SomenteNumeros(fsECF->IE()), fsECF->DataHora().toString(QStringLiteral("ddMMyyyy")),
                 fsECF->NumCupom(), centavos());
  } else if (info.NotaLegalDF.Imprimir) {
    if (info.NotaLegalDF.ProgramaDeCredito)
      r = QStringLiteral("\nESTABELECIMENTO INCLUÍDO NO PROGRAMA DE\nCONCESSÃO DE CRÉDITOS - LEI Nº 4.159/2008.");
    r += QStringLiteral("\n<n>NOTA LEGAL:</n> ICMS = ") + ValorRodape(info.NotaLegalDF.ValorICMS) +
         QStringLiteral(" ISS = ") + ValorRodape(info.NotaLegalDF.ValorISS);
  }
  return TextoNativo(r);
}

QString TVURaDORComponente::RodapeImpostos() {
  const TVURaDORRodapeImposto& i = fsECF->InfoRodapeCupom().Imposto;
  const double f = i.ValorAproximadoFederal, e = i.ValorAproximadoEstadual, m = i.ValorAproximadoMunicipal;
  // Without any positive amount the section is empty, even if a custom text is configured.
  if (i.ValorAproximado <= 0 && f <= 0 && e <= 0 && m <= 0) return {};
  const double subtotal = fsECF->Subtotal();
  // Share of the subtotal in percent: 30 on 200 gives 15. A zero subtotal gives 0 instead of
  // dividing by zero.
  const auto parte = [subtotal](double v) { return subtotal != 0 ? v / subtotal * 100 : 0; };
  const QString fonte = i.Fonte.trimmed().isEmpty() ? QString() : QStringLiteral("\nFonte:") + i.Fonte;
  QString r;
  if (i.ValorAproximado > 0) {
    const double p = parte(i.ValorAproximado);
    // A custom text replaces the whole layout, source included. Here it receives the total and its
    // percentage, in that order.
    if (!i.Texto.trimmed().isEmpty()) return TextoNativo(FormatarTextoImposto(i.Texto, {i.ValorAproximado, p}));
    r = QStringLiteral("Val.Aprox.Impostos R$") + ValorRodape(i.ValorAproximado) +
        FormatarValorBR(p, QStringLiteral("(,#0.00%)"));
    if (!i.Fonte.trimmed().isEmpty()) r += QStringLiteral(" Fonte:") + i.Fonte;
    return TextoNativo(r);
  }
  // Reached only without a positive total. The custom text now receives six values, amount then
  // percentage, for federal, state and municipal, so its specifiers must follow that order.
  if (!i.Texto.trimmed().isEmpty())
    return TextoNativo(FormatarTextoImposto(i.Texto, {f, parte(f), e, parte(e), m, parte(m)}));
  if (!i.ModoCompacto) {
    // The federal amount is printed even when zero, whereas the state and municipal lines need a
    // positive value.
    r = QStringLiteral("Você pagou aproximadamente:\nR$ ") + ValorRodape(f) + QStringLiteral(" de tributos federais");
    if (e > 0) r += QStringLiteral("\nR$ ") + ValorRodape(e) + QStringLiteral(" de tributos estaduais");
    if (m > 0) r += QStringLiteral("\nR$ ") + ValorRodape(m) + QStringLiteral(" de tributos municipais");
    // What remains after the taxes: a subtotal of 100 with 10, 5 and 2 leaves 83.
    r += QStringLiteral("\nR$ ") + ValorRodape(subtotal - (m + (f + e))) + QStringLiteral(" pelos produtos/serviços");
  } else if (e > 0 && m > 0) {
    // Shortened names are used when all three amounts must share the line; otherwise at most one
    // of the two additions below applies and full names are kept.
    r = QStringLiteral("Trib aprox R$:") + ValorRodape(f) + QStringLiteral(" Fed, ") + ValorRodape(e) +
        QStringLiteral(" Est e ") + ValorRodape(m) + QStringLiteral(" Mun");
  } else {
    r = QStringLiteral("Trib aprox R$:") + ValorRodape(f) + QStringLiteral(" Federal");
    if (e > 0) r += QStringLiteral(", ") + ValorRodape(e) + QStringLiteral(" Estadual");
    if (m > 0) r += QStringLiteral(", ") + ValorRodape(m) + QStringLiteral(" Municipal");
  }
  // An empty Chave leaves a trailing blank, which GetRodapePaf trims.
  r += fonte + QLatin1Char(' ') + i.Chave.trimmed();
  return TextoNativo(r);
}
