// X reading and Z reduction, management reports and linked coupons, the
// fiscal-memory and MFD readings, and the data of the last reduction of
// Bematech printers.
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cmath>

namespace {

QByteArray DataBemaRel(const QDateTime& Data) { return Data.toString(QStringLiteral("ddMMyy")).toLatin1(); }
QByteArray ContadorBemaRel(int Valor) { return NumeroComZeros(Valor, 6).toLatin1(); }
int DiasEntreBemaRel(const QDateTime& DataInicial, const QDateTime& DataFinal) {
  return int(DataInicial.date().daysTo(DataFinal.date()));
}

// The fields of an answer of packed digits, by 1-based digit positions.
class DigitosRZBema {
 public:
  explicit DigitosRZBema(const QString& ADigitos) : fDigitos(ADigitos) {}
  QString Trecho(int De, int Ate) const { return fDigitos.mid(De - 1, Ate - De + 1); }
  int Inteiro(int De, int Ate) const { return TextoParaInteiroDef(Trecho(De, Ate), 0); }
  // Hundredths, rounded to two decimals (0 when they are no number).
  double Valor(int De, int Ate) const {
    bool ok = false;
    const double v = Trecho(De, Ate).toDouble(&ok);
    return ok ? ArredondarABNT(v / 100.0, 2) : 0;
  }
  double Valor14(int De) const { return Valor(De, De + 13); }
  QDateTime Data(int De) const {
    const QString d = Trecho(De, De + 5);
    const QDate r(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.mid(0, 2).toInt());
    return r.isValid() ? r.startOfDay() : QDateTime();
  }

 private:
  QString fDigitos;
};

}  // namespace

// ---- Readings ----

void TVURaDORBematech::LeituraX() {
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, 0x06), MFD() ? 20 : 40);
}

void TVURaDORBematech::LeituraSerial(const QByteArray& cmd, int lTimeOut, QStringList& Linhas) {
  Linhas.clear();
  const QString texto = AnsiParaTexto(Comando(cmd, -1, lTimeOut));
  if (texto.isEmpty()) return;
  Linhas = texto.split(QLatin1Char('\n'));
  for (QString& l : Linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  if (Linhas.last().isEmpty()) Linhas.removeLast();
}

void TVURaDORBematech::LeituraXSerial(QStringList& Linhas) { LeituraSerial(QByteArrayLiteral("E"), 10, Linhas); }

void TVURaDORBematech::ReducaoZ(const QDateTime& DataHora) {
  QByteArray cmd(1, 0x05);
  if (DataHora.isValid()) cmd += DataHora.toString(QStringLiteral("ddMMyyhhmmss")).toLatin1();
  AguardaImpressao = true;
  EnviaComando(cmd, MFD() ? 30 : 40);
}

void TVURaDORBematech::LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, 0x08) + ContadorBemaRel(ReducaoInicial) + ContadorBemaRel(ReducaoFinal) +
                   (Simplificada ? "i" : "I"),
               ReducaoFinal - ReducaoInicial + 80);
}

void TVURaDORBematech::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                            bool Simplificada) {
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, 0x08) + DataBemaRel(DataInicial) + DataBemaRel(DataFinal) + (Simplificada ? "i" : "I"),
               DiasEntreBemaRel(DataInicial, DataFinal) + 80);
}

void TVURaDORBematech::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                                  bool Simplificada) {
  LeituraSerial(QByteArray(1, 0x08) + ContadorBemaRel(ReducaoInicial) + ContadorBemaRel(ReducaoFinal) +
                    (Simplificada ? "r" : "R"),
                (ReducaoFinal - ReducaoInicial) / 2 + 30, Linhas);
}

void TVURaDORBematech::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                                  QStringList& Linhas, bool Simplificada) {
  LeituraSerial(QByteArray(1, 0x08) + DataBemaRel(DataInicial) + DataBemaRel(DataFinal) + (Simplificada ? "r" : "R"),
                DiasEntreBemaRel(DataInicial, DataFinal) / 2 + 30, Linhas);
}

void TVURaDORBematech::LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                        const TVURaDORTiposDocumento&) {
  LeituraSerial(QByteArrayLiteral(">EC") + ContadorBemaRel(COOInicial) + ContadorBemaRel(COOFinal) + Prop().toLatin1(),
                2 * (COOFinal - COOInicial) + 30, Linhas);
}

void TVURaDORBematech::LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                        const TVURaDORTiposDocumento&) {
  LeituraSerial(QByteArrayLiteral(">ED") + DataBemaRel(DataInicial) + DataBemaRel(DataFinal),
                DiasEntreBemaRel(DataInicial, DataFinal) / 2 + 30, Linhas);
}

// ---- Reports ----

void TVURaDORBematech::AbreRelatorioGerencial(int Indice) {
  if (MFD() && Indice > 0) {
    const QString indice = NumeroComZeros(Indice, 2);
    if (!AchaRGIndice(indice))
      throw EVURaDORErro(TextoNativo(QStringLiteral("Relatório Gerencial: ") + indice +
                                     QStringLiteral(" não foi cadastrado.")));
    AguardaImpressao = true;
    EnviaComando(QByteArrayLiteral("S") + indice.toLatin1(), 10);
    return;
  }
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, 0x14), 30);
}

void TVURaDORBematech::ImprimeTextoRelatorio(const QByteArray& Linha, const QByteArray& Prefixo, bool PulaLF) {
  QByteArray texto = FormatarLinhas(Linha, Colunas());
  if (!Termica()) {
    EnviaTextoEmLinhas(texto, Prefixo);
    return;
  }
  // A thermal printer takes up to 620 characters at a time, cut after a whole line.
  while (!texto.isEmpty()) {
    int n = int(texto.size());
    if (n > 620) {
      n = PosicaoUltimaOcorrencia(QByteArrayLiteral("\n"), texto.left(620));
      if (n == 0) n = Colunas();
    }
    const QByteArray bloco = texto.left(n);
    const int tempo = int(bloco.count('\n')) / 4;
    AguardaImpressao = tempo > 3;
    EnviaComando(Prefixo + bloco, tempo);
    if (PulaLF && n == Colunas() && !bloco.endsWith('\n') && n < texto.size() && texto[n] == '\n') ++n;
    texto.remove(0, n);
  }
}

void TVURaDORBematech::LinhaRelatorioGerencial(const QByteArray& Linha, int) {
  ImprimeTextoRelatorio(Linha, QByteArray(1, 0x14), true);
}

void TVURaDORBematech::AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString&,
                                          double Valor) {
  const TVURaDORFormaPagamento* fpg = AchaFPGIndice(CodFormaPagto);
  if (!fpg)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Forma de Pagamento: ") + CodFormaPagto +
                                   QStringLiteral(" não foi cadastrada.")));
  const QByteArray descricao = CodificarPaginaDeCodigoECF(fpg->Descricao).leftJustified(16, ' ', true);
  const QByteArray coo = CompletarZeros(COO, 6).toLatin1();
  const QByteArray valor = NumeroComZeros(std::int64_t(std::llround(Valor * 100)), 14).toLatin1();
  const QByteArray curto = QByteArrayLiteral("B") + descricao;
  if (Valor > 0 && (fs25MFD || TextoParaInteiroDef(NumVersao(), 0) >= 310)) {
    try {
      AguardaImpressao = true;
      EnviaComando(curto + valor + coo, 10);
      return;
    } catch (const std::exception&) {
      // Firmware that does not take the value and the COO: the short form below.
    }
  }
  AguardaImpressao = true;
  EnviaComando(curto, 10);
}

void TVURaDORBematech::LinhaCupomVinculado(const QByteArray& Linha) { ImprimeTextoRelatorio(Linha, "C", false); }

void TVURaDORBematech::FechaRelatorio() {
  AguardaImpressao = true;
  EnviaComando(QByteArray(1, 0x15), 10);
}

// ---- Data of the last reduction ----

QString TVURaDORBematech::DadosUltimaReducaoZ() {
  IniciaDadosReducaoZ();
  TVURaDORDadosRZ& z = DadosReducaoZClass();
  TVURaDORComponente* c = Owner();
  const QList<TVURaDORAliquota> aliquotas = Aliquotas();
  const QList<TVURaDORComprovanteNaoFiscal> comprovantes = ComprovantesNaoFiscais();
  // The rates of the list by position, 14 digits each from digit De.
  auto totaisAliquotas = [&](const DigitosRZBema& d, int De) {
    for (int q = 0; q < aliquotas.size() && q < 16; ++q) {
      TVURaDORAliquota a = aliquotas[q];
      a.Total = d.Valor14(De + 14 * q);
      z.AdicionaAliquota(a);
    }
  };
  if (MFD()) {
    const QList<TVURaDORRelatorioGerencial> relatorios = RelatoriosGerenciais();
    z.DataHoraEmissao = c ? c->DataHoraUltimaReducaoZ() : DataHoraUltimaReducaoZ();
    ComandoLOG = "GetDadosUltimaReducaoZ_MFD";
    const DigitosRZBema d(BCDParaTexto(Comando(QByteArrayLiteral("X"), 621, 5)));
    z.CRO = d.Inteiro(3, 6);
    z.CRZ = d.Inteiro(7, 10);
    z.COO = d.Inteiro(11, 16);
    z.GNF = d.Inteiro(17, 22);
    z.CCF = d.Inteiro(23, 28);
    z.GRG = d.Inteiro(29, 34);
    z.CFD = d.Inteiro(35, 40);
    z.GNFC = d.Inteiro(41, 44);
    z.CFC = d.Inteiro(45, 48);
    z.CDC = d.Inteiro(289, 292);
    z.NCN = d.Inteiro(293, 296);
    z.CCDC = d.Inteiro(297, 300);
    z.ValorGrandeTotal = d.Valor(301, 318);
    z.IsentoICMS = d.Valor14(543);
    z.NaoTributadoICMS = d.Valor14(557);
    z.SubstituicaoTributariaICMS = d.Valor14(571);
    z.IsentoISSQN = d.Valor14(585);
    z.NaoTributadoISSQN = d.Valor14(599);
    z.SubstituicaoTributariaISSQN = d.Valor14(613);
    z.DescontoICMS = d.Valor14(627);
    z.DescontoISSQN = d.Valor14(641);
    z.AcrescimoICMS = d.Valor14(655);
    z.AcrescimoISSQN = d.Valor14(669);
    z.CancelamentoICMS = d.Valor14(683);
    z.CancelamentoISSQN = d.Valor14(697);
    z.DescontoOPNF = d.Valor14(1131);
    z.AcrescimoOPNF = d.Valor14(1145);
    z.CancelamentoOPNF = d.Valor14(1159);
    z.SetDataDoMovimento(d.Data(1237));
    totaisAliquotas(d, 319);
    // Totals and counters in one sequence: withdrawal, supply, receipts 01 to 28.
    for (int q = 0; q < comprovantes.size(); ++q) {
      TVURaDORComprovanteNaoFiscal cnf = comprovantes[q];
      bool numero = false;
      const int indice = cnf.Indice.trimmed().toInt(&numero);
      const int i = numero ? indice + 1 : q;
      if (i < 0 || i > 29) continue;
      cnf.Total = i < 2 ? d.Valor14(1103 + 14 * i) : d.Valor14(711 + 14 * (i - 2));
      cnf.Contador = i < 2 ? d.Inteiro(161 + 4 * i, 164 + 4 * i) : d.Inteiro(49 + 4 * (i - 2), 52 + 4 * (i - 2));
      z.TotalizadoresNaoFiscais.append(cnf);
    }
    for (int q = 0; q < relatorios.size() && q < 30; ++q) {
      TVURaDORRelatorioGerencial rg = relatorios[q];
      rg.Contador = d.Inteiro(169 + 4 * q, 172 + 4 * q);
      z.RelatorioGerencial.append(rg);
    }
  } else {
    z.CRZ = TextoParaInteiroDef(c ? c->NumCRZ() : NumCRZ(), 0);
    z.CRO = TextoParaInteiroDef(c ? c->NumCRO() : NumCRO(), 0);
    ComandoLOG = "GetDadosUltimaReducaoZ";
    const DigitosRZBema d(BCDParaTexto(Comando(QByteArrayLiteral(">7"), 308, 5)));
    z.ValorGrandeTotal = d.Valor(3, 20);
    z.CancelamentoICMS = d.Valor14(21);
    z.DescontoICMS = d.Valor14(35);
    z.IsentoICMS = d.Valor14(337);
    z.NaoTributadoICMS = d.Valor14(351);
    z.SubstituicaoTributariaICMS = d.Valor14(365);
    z.COO = d.Inteiro(569, 574);
    z.SetDataDoMovimento(d.Data(583));
    z.AcrescimoICMS = d.Valor14(589);
    totaisAliquotas(d, 113);
    for (int q = 0; q < comprovantes.size() && q < 11; ++q) {
      TVURaDORComprovanteNaoFiscal cnf = comprovantes[q];
      cnf.Total = d.Valor14(379 + 14 * q);
      z.TotalizadoresNaoFiscais.append(cnf);
    }
  }
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}
