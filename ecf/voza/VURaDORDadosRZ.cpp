/*
 * Gathers the values of one daily fiscal reduction, derives the totals that were not supplied and
 * writes them all as INI text. Clear marks every number as unread with -1, values are then filled
 * in from outside, CalculaValoresVirtuais replaces the totals still negative, and
 * MontaDadosReducaoZ leaves out whatever is still unread. The text builder calculates nothing
 * itself, so derived totals appear only when the calculation ran before it. Both steps work from
 * the same list of rates, where type 'S' separates ISSQN from ICMS.
 */
#include "ecf/voza/VURaDORDadosRZ.h"

#include "voza/base/VOZaUtilNumeros.h"

void TVURaDORDadosRZ::SetDataDoMovimento(const QDateTime& AValue) {
  // The new value is compared before its time is cut off, while the stored one is at the start of
  // its day. Another hour of the same day therefore passes this test and simply stores the same
  // day again; an invalid date is stored as a null one.
  if (AValue == fDataDoMovimento) return;
  fDataDoMovimento = AValue.isValid() ? AValue.date().startOfDay() : QDateTime();
}

void TVURaDORDadosRZ::Clear() {
  DataDaImpressora = DataHoraEmissao = fDataDoMovimento = QDateTime();
  for (QString* t : {&NumeroDeSerie, &NumeroDeSerieMFD, &NumeroDoECF, &NumeroDaLoja, &NumeroCOOInicial}) t->clear();
  // Zero is a real counter reading and gets printed, so -1 has to stand for "not read". The
  // amounts below follow the same rule.
  for (int* c : {&COO, &GNF, &CRO, &CRZ, &CCF, &CFD, &CDC, &NCN, &GRG, &GNFC, &CCDC, &CFC}) *c = -1;
  for (double* v : {&ValorGrandeTotal, &ValorVendaBruta, &VendaLiquida, &CancelamentoICMS, &DescontoICMS,
                    &AcrescimoICMS, &CancelamentoISSQN, &DescontoISSQN, &AcrescimoISSQN, &CancelamentoOPNF,
                    &DescontoOPNF, &AcrescimoOPNF, &TotalICMS, &TotalISSQN, &SubstituicaoTributariaICMS, &IsentoICMS,
                    &NaoTributadoICMS, &SubstituicaoTributariaISSQN, &IsentoISSQN, &NaoTributadoISSQN,
                    &TotalOperacaoNaoFiscal, &TotalTroco})
    *v = -1;
  fTodasAliquotas.clear();
  TotalizadoresNaoFiscais.clear();
  RelatorioGerencial.clear();
  MeiosDePagamento.clear();
}

void TVURaDORDadosRZ::AdicionaAliquota(const TVURaDORAliquota& AAliquota) { fTodasAliquotas.append(AAliquota); }

// Every type other than 'S' counts as ICMS, so no rate is lost between this list and ISSQN(). Both
// return copies: changing them leaves the stored rates alone.
QList<TVURaDORAliquota> TVURaDORDadosRZ::ICMS() const {
  QList<TVURaDORAliquota> r;
  for (const auto& a : fTodasAliquotas)
    if (a.Tipo != QLatin1Char('S')) r.append(a);
  return r;
}

QList<TVURaDORAliquota> TVURaDORDadosRZ::ISSQN() const {
  QList<TVURaDORAliquota> r;
  for (const auto& a : fTodasAliquotas)
    if (a.Tipo == QLatin1Char('S')) r.append(a);
  return r;
}

// Only negative totals are filled in, so a value read from the printer is never overwritten. The
// order matters: net sales need both TotalISSQN and ValorVendaBruta settled first.
void TVURaDORDadosRZ::CalculaValoresVirtuais() {
  // Without totalisers the amount stays unread and its line is omitted, whereas the two rate sums
  // below become 0 for an empty list.
  if (TotalOperacaoNaoFiscal < 0 && !TotalizadoresNaoFiscais.isEmpty()) {
    TotalOperacaoNaoFiscal = 0;
    for (const auto& c : TotalizadoresNaoFiscais) TotalOperacaoNaoFiscal += c.Total;
  }
  auto soma = [](const QList<TVURaDORAliquota>& l) {
    double t = 0;
    for (const auto& a : l) t += a.Total;
    return t;
  };
  if (TotalICMS < 0) TotalICMS = soma(ICMS());
  if (TotalISSQN < 0) TotalISSQN = soma(ISSQN());
  // Gross sales add discounts and cancellations back to the rate totals. With ICMS rates of 100,
  // ISSQN rates of 50 and an ICMS discount of 10, the result is 160. The test on each value keeps
  // an unread -1 from lowering the sum.
  if (ValorVendaBruta < 0) {
    double bruta = soma(fTodasAliquotas);
    for (double v : {IsentoICMS, NaoTributadoICMS, SubstituicaoTributariaICMS, DescontoICMS, CancelamentoICMS,
                     IsentoISSQN, NaoTributadoISSQN, SubstituicaoTributariaISSQN, DescontoISSQN, CancelamentoISSQN})
      if (v > -1) bruta += v;
    // A sum of zero leaves gross sales unread, which also prevents net sales from being derived
    // below.
    if (bruta > 0) ValorVendaBruta = bruta;
  }
  // Net sales take away discounts, cancellations and everything under ISSQN; exempt, non-taxed and
  // substituted ICMS amounts stay in. In the example above, 160 - 10 - 50 gives 100.
  if (VendaLiquida < 0 && ValorVendaBruta >= 0) {
    double liquida = ValorVendaBruta;
    for (double v : {CancelamentoICMS, DescontoICMS, TotalISSQN, CancelamentoISSQN, DescontoISSQN,
                     SubstituicaoTributariaISSQN, NaoTributadoISSQN, IsentoISSQN})
      if (v > -1) liquida -= v;
    VendaLiquida = liquida;
  }
}

QString TVURaDORDadosRZ::MontaDadosReducaoZ() const {
  const TFormatoRegional& regional = FormatoRegional();
  QString r;
  auto linha = [&](const QString& l) { r += l + QStringLiteral("\r\n"); };
  auto data = [&](const char* chave, const QDateTime& d, const char* mascara) {
    if (d.isValid()) linha(QLatin1String(chave) + FormatarDataHoraMascara(d, QLatin1String(mascara), regional));
  };
  auto texto = [&](const char* chave, const QString& t) {
    if (!t.isEmpty()) linha(QLatin1String(chave) + t);
  };
  // Pads to six digits without cutting: 42 becomes "000042", and a longer number is kept whole.
  auto contador = [&](const char* chave, int c) {
    if (c >= 0) linha(QLatin1String(chave) + QString::number(c).rightJustified(6, QLatin1Char('0')));
  };
  auto dinheiro = [&](double v) { return FormatarNumeroMascara(v, QStringLiteral("0.00"), regional); };
  auto valor = [&](const char* chave, double v) {
    if (v > -1) linha(QLatin1String(chave) + dinheiro(v));
  };
  // Always exactly two characters, so the underscore after it keeps its column: "1" becomes "1 "
  // and "123" becomes "12".
  auto indice = [](const QString& i) { return i.left(2).leftJustified(2, QLatin1Char(' ')); };
  auto quatro = [](int n) { return QString::number(n).rightJustified(4, QLatin1Char('0')); };

  linha(QStringLiteral("[ECF]"));
  data("DataECF = ", DataDaImpressora, "dd/mm/yy");
  data("DataMovimento = ", fDataDoMovimento, "dd/mm/yy");
  data("DataHoraEmissao = ", DataHoraEmissao, "dd/mm/yy hh:nn:ss");
  texto("NumSerie = ", NumeroDeSerie);
  texto("NumSerieMFD = ", NumeroDeSerieMFD);
  texto("NumECF = ", NumeroDoECF);
  texto("NumLoja = ", NumeroDaLoja);
  texto("NumCOOInicial = ", NumeroCOOInicial);
  contador("NumCOO = ", COO);
  contador("NumCRZ = ", CRZ);
  contador("NumCRO = ", CRO);
  contador("NumGNF = ", GNF);
  contador("NumCCF = ", CCF);
  contador("NumCFD = ", CFD);
  contador("NumCDC = ", CDC);
  contador("NumGRG = ", GRG);
  contador("NumNFC = ", GNFC);
  contador("NumGNFC = ", GNFC);
  contador("NumCFC = ", CFC);
  contador("NumNCN = ", NCN);
  contador("NumCCDC = ", CCDC);

  linha(QString());
  linha(QStringLiteral("[Totalizadores]"));
  valor("VendaBruta = ", ValorVendaBruta);
  valor("VendaLiquida = ", VendaLiquida);
  valor("GrandeTotal = ", ValorGrandeTotal);
  valor("TotalDescontos = ", DescontoICMS);
  valor("TotalCancelamentos = ", CancelamentoICMS);
  valor("TotalAcrescimos = ", AcrescimoICMS);
  valor("TotalDescontosISSQN = ", DescontoISSQN);
  valor("TotalCancelamentosISSQN = ", CancelamentoISSQN);
  valor("TotalAcrescimosISSQN = ", AcrescimoISSQN);
  valor("TotalNaoFiscal = ", TotalOperacaoNaoFiscal);
  valor("TotalDescontosOPNF = ", DescontoOPNF);
  valor("TotalCancelamentosOPNF = ", CancelamentoOPNF);
  valor("TotalAcrescimosOPNF = ", AcrescimoOPNF);
  valor("TotalTroco = ", TotalTroco);

  if (!fTodasAliquotas.isEmpty()) {
    linha(QString());
    linha(QStringLiteral("[Aliquotas]"));
    for (int i = 0; i < fTodasAliquotas.size(); ++i) {
      const TVURaDORAliquota& a = fTodasAliquotas[i];
      // The key joins the position in the list, the type and the rate in hundredths: a third rate
      // of type 'T' at 17.5 gives "03T1750". Rounding is needed because 0.29 * 100 falls just
      // below 29 in floating point and a plain cast would give 28.
      linha(QString::number(i + 1).rightJustified(2, QLatin1Char('0')) + a.Tipo +
            quatro(int(std::lround(a.Aliquota * 100))) + QStringLiteral(" = ") + dinheiro(a.Total));
    }
  }

  linha(QString());
  // This heading, like [ECF] and [Totalizadores], is written even when no value follows it; the
  // sections built from lists appear only when their list has entries.
  linha(QStringLiteral("[OutrasICMS]"));
  valor("TotalICMS = ", TotalICMS);
  valor("TotalISSQN = ", TotalISSQN);
  valor("TotalSubstituicaoTributaria = ", SubstituicaoTributariaICMS);
  valor("TotalNaoTributado = ", NaoTributadoICMS);
  valor("TotalIsencao = ", IsentoICMS);
  valor("TotalSubstituicaoTributariaISSQN = ", SubstituicaoTributariaISSQN);
  valor("TotalNaoTributadoISSQN = ", NaoTributadoISSQN);
  valor("TotalIsencaoISSQN = ", IsentoISSQN);

  if (!TotalizadoresNaoFiscais.isEmpty()) {
    linha(QString());
    linha(QStringLiteral("[NaoFiscais]"));
    for (const auto& c : TotalizadoresNaoFiscais)
      linha(indice(c.Indice) + QLatin1Char('_') + c.Descricao + QStringLiteral(" = ") + dinheiro(c.Total));
    // A second pass puts the counters after all the totals. Their keys carry no index, so only the
    // description tells them apart.
    for (const auto& c : TotalizadoresNaoFiscais)
      linha(QStringLiteral("CON_") + c.Descricao + QStringLiteral(" = ") + quatro(c.Contador));
  }
  linha(QString());

  if (!RelatorioGerencial.isEmpty()) {
    linha(QString());
    linha(QStringLiteral("[RelatoriosGerenciais]"));
    for (const auto& g : RelatorioGerencial)
      linha(indice(g.Indice) + QLatin1Char('_') + g.Descricao + QStringLiteral(" = ") + quatro(g.Contador));
  }
  if (!MeiosDePagamento.isEmpty()) {
    linha(QString());
    linha(QStringLiteral("[MeiosDePagamento]"));
    for (const auto& f : MeiosDePagamento)
      linha(indice(f.Indice) + QLatin1Char('_') + f.Descricao + QStringLiteral(" = ") + dinheiro(f.Total));
  }
  return r;
}
