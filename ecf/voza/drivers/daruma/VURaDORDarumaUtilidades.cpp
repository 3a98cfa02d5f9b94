// The operations of Daruma printers that stand alone: the X reading, the Z
// reduction (after cancelling a coupon left open), drawer, summer time and
// rounding, operator and PAF identification, paper cut, withdrawal and
// supply, the one-call non-fiscal receipt, the text coding, and the data of
// the last Z reduction from register 140.
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"

#include "devices/uDarumaFrameWork.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/daruma/DarumaCampos.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QThread>

namespace {

using darumacampos::kFF;
using darumacampos::N;

QByteArray DataHoraUtilDaruma(const QDateTime& d) { return d.toString(QStringLiteral("ddMMyyhhmmss")).toLatin1(); }

// The fields of register 140 by their 1-based positions; text beyond its end reads empty.
class Registro140Daruma {
 public:
  explicit Registro140Daruma(QByteArray ATexto) : fTexto(std::move(ATexto)) {}
  QString Texto(int De, int Tamanho) const {
    return De - 1 >= fTexto.size() ? QString() : QString::fromLatin1(fTexto.mid(De - 1, Tamanho));
  }
  double Valor(int De, int Tamanho = 14) const {
    return ArredondarABNT(TextoParaFloatDef(Texto(De, Tamanho).trimmed(), 0) / 100.0, 2);
  }
  double Soma(int De) const { return ArredondarABNT(Valor(De) + Valor(De + 14), 2); }
  int Inteiro(int De, int Tamanho) const { return TextoParaInteiroDef(Texto(De, Tamanho).trimmed(), 0); }

 private:
  QByteArray fTexto;
};

}  // namespace

// ---- Readings and reduction ----

void TVURaDORDaruma::LeituraX() {
  AguardaImpressao = true;
  if (MFD())
    EnviaComando(QByteArrayLiteral("\x1C\x46\xEB\x30"));
  else if (EhFS2000())
    EnviaComando(QByteArrayLiteral("\x1B\xFA"), 40);
  else
    EnviaComando(QByteArrayLiteral("\x1B\xCF"), 40);
}

void TVURaDORDaruma::LeituraXSerial(QStringList& Linhas) {
  Linhas.clear();
  if (!MFD()) return;
  Linhas = LeituraTexto(QByteArrayLiteral("\x1C\x46\xEB\x31"), 10);
}

void TVURaDORDaruma::ReducaoZ(const QDateTime& ADataHora) {
  QDateTime dataHora = ADataHora;
  if (!dataHora.isValid() || dataHora.date() == QDate(1899, 12, 30))
    dataHora = Owner() ? Owner()->DataHora() : DataHora();
  const QByteArray texto = DataHoraUtilDaruma(dataHora);
  AguardaImpressao = true;
  if (EhFS2000()) {
    EnviaComando(QByteArrayLiteral("\x1B\xFC") + texto, 180);
    return;
  }
  if (!MFD()) {
    EnviaComando(QByteArrayLiteral("\x1B\xD0") + texto, 180);
    return;
  }
  // A coupon left open (extended error 078) is cancelled and the reduction sent once more; a second
  // refusal of the same kind stands.
  for (bool cancelado = false;; cancelado = true) {
    try {
      AguardaImpressao = true;
      EnviaComando(QByteArrayLiteral("\x1C\x46\xEA") + texto, 15);
      return;
    } catch (const Exception& e) {
      if (cancelado || !e.Message().contains(QLatin1String("078"))) throw;
    }
    CancelaCupom(0);
  }
}

// ---- Drawer, clock and rounding modes ----

void TVURaDORDaruma::AbreGaveta() {
  const bool retentar = Retentar;
  Retentar = false;
  try {
    EnviaComando(QByteArrayLiteral("\x1B\x70" "000"));
  } catch (const std::exception&) {
    // The older printers have no drawer command of this form.
  }
  try {
    EnviaComando(QByteArrayLiteral("\x1B\xE6"), 5);
  } catch (const std::exception&) {
    // A printer without a drawer or switched off: the sale goes on.
  }
  Retentar = retentar;
}

void TVURaDORDaruma::MudaHorarioVerao() { MudaHorarioVerao(!HorarioVerao()); }

void TVURaDORDaruma::MudaHorarioVerao(bool EHorarioVerao) {
  const char flag = EHorarioVerao ? '1' : '0';
  if (fsModeloDaruma == fs315 || fsModeloDaruma == fs345 || fsModeloDaruma == fs2000)
    EnviaComando(QByteArrayLiteral("\x1B\xE4") + QByteArray(5, 'X') + flag + QByteArray(34, 'X'));
  else
    EnviaComando(QByteArrayLiteral("\x1C\x43\xC8") + flag);
}

void TVURaDORDaruma::MudaArredondamento(bool Arredondar) {
  EnviaComando(QByteArrayLiteral("\x1B\xE4") + QByteArray(4, 'X') + (Arredondar ? '1' : '0') + QByteArray(35, 'X'));
  fsArredonda = QLatin1Char(' ');
}

// ---- Identification ----

void TVURaDORDaruma::IdentificaOperador(const QString& Nome) {
  const QByteArray nome = darumacampos::P(Nome, 20);
  EnviaComando((MFD() ? QByteArrayLiteral("\x1C\x43\xD1") : QByteArrayLiteral("\x1B\xDA\x4F")) + nome);
}

void TVURaDORDaruma::IdentificaPAF(const QString& NomeVersao, const QString& MD5) {
  EnviaComando(QByteArrayLiteral("\x1C\x43\xD6") + darumacampos::P(MD5, 42) + darumacampos::P(NomeVersao, 42));
  // The same two texts in the library's settings; the identification on the printer is what counts.
  try {
    CarregaFuncoesDarumaFrameWork();
  } catch (const std::exception&) {
    LiberaDarumaFrameWork();
    return;
  }
  try {
    ConfiguraDarumaFrameWork(QString());
    using TRegDaruma = int(const char*, const char*);
    auto* reg = reinterpret_cast<TRegDaruma*>(xregAlterarValor_Daruma);
    if (reg("ECF\\MensagemApl1", TextoParaAnsi(MD5).constData()) == 1)
      reg("ECF\\MensagemApl2", TextoParaAnsi(NomeVersao).constData());
  } catch (const std::exception&) {
  }
  LiberaDarumaFrameWork();
}

// ---- Paper cut ----

void TVURaDORDaruma::CortaPapel(bool CorteParcial) {
  if (!MFD() || Registrador(113) < QLatin1String("1") || fsModeloDaruma == fs700L) {
    TVURaDORClass::CortaPapel(CorteParcial);
    return;
  }
  QByteArray cmd = QByteArrayLiteral("\x1C\x4E\xCA");
  if (fsModeloDaruma > fs700L) cmd += CorteParcial ? '\x00' : '\x01';
  EnviaComando(cmd);
  QThread::msleep(100);
}

// ---- Withdrawal, supply and the one-call receipt ----

namespace {

QByteArray MovimentoCaixaDaruma(const char* Comando, double Valor, const QByteArray& Obs, int IndiceBMP) {
  QByteArray texto = Obs;
  if (IndiceBMP > 0) texto.prepend(QByteArrayLiteral("\x1B\x42") + QByteArray::number(IndiceBMP));
  return QByteArray(Comando, 3) + N(Valor * 100, 11) + texto.left(619) + kFF;
}

}  // namespace

void TVURaDORDaruma::Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                             const QString& DescricaoFPG, int IndiceBMP) {
  ValidaIndiceBMP(IndiceBMP, Obs);
  if (!MFD()) {
    TVURaDORClass::Sangria(Valor, Obs, DescricaoCNF, DescricaoFPG, IndiceBMP);
    return;
  }
  EnviaComando(MovimentoCaixaDaruma("\x1C\x46\xE3", Valor, Obs, IndiceBMP));
}

void TVURaDORDaruma::Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                                const QString& DescricaoFPG, int IndiceBMP) {
  ValidaIndiceBMP(IndiceBMP, Obs);
  if (!MFD()) {
    TVURaDORClass::Suprimento(Valor, Obs, DescricaoCNF, DescricaoFPG, IndiceBMP);
    return;
  }
  EnviaComando(MovimentoCaixaDaruma("\x1C\x46\xEC", Valor, Obs, IndiceBMP));
}

void TVURaDORDaruma::NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                       const QByteArray& Obs, int IndiceBMP) {
  ValidaIndiceBMP(IndiceBMP, Obs);
  TVURaDORComponente* c = Owner();
  if (!c) {
    TVURaDORClass::NaoFiscalCompleto(CodCNF, Valor, CodFormaPagto, Obs, IndiceBMP);
    return;
  }
  c->AbreNaoFiscal(QString(), QString(), QString());
  try {
    c->RegistraItemNaoFiscal(CodCNF, Valor, QByteArray());
    try {
      c->SubtotalizaNaoFiscal(0, QByteArray());
      c->EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false);
    } catch (const std::exception&) {
      // The closing tells whether the receipt stands.
    }
    c->FechaNaoFiscal(Obs, IndiceBMP);
  } catch (...) {
    try {
      c->CancelaNaoFiscal();
    } catch (const std::exception&) {
    }
    throw;
  }
}

// ---- Text coding and the CAT 52 file ----

bool TVURaDORDaruma::DecodificaTexto(QChar Operacao, const QString& Texto, QString& Resposta) {
  if (!MFD())
    throw EVURaDORErro(TextoNativo(QStringLiteral("A Impressora não suporta este comando ! ")));
  const int versao = VersaoNumero();
  const bool permitido = ((fsModeloDaruma == fs600 || fsModeloDaruma == fs600USB) && versao > 10400) ||
                         ((fsModeloDaruma == fs700L || fsModeloDaruma == fs700H || fsModeloDaruma == fs700M) &&
                          versao >= 10001);
  if (!permitido)
    throw EVURaDORErro(
        TextoNativo(QStringLiteral("Versão do Firmeware da Impressora não suporta este comando ! ")));
  const QByteArray r =
      EnviaComando(QByteArrayLiteral("\x1C\x46\xF4") + TextoParaAnsi(QString(Operacao)) + TextoParaAnsi(Texto) + kFF,
                   10);
  Resposta = QString::fromLatin1(r.mid(9, std::max<qsizetype>(0, r.size() - 12)));
  return !(Operacao == QLatin1Char('V') && Resposta == QLatin1String("0"));
}

void TVURaDORDaruma::PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                      const QString& DirArquivos, QString) {
  ArquivoMFD_DLL(DataInicial, DataFinal, QFile::encodeName(DirArquivos), {docTodos}, finNFPTDM);
}

// ---- Data of the last Z reduction ----

QString TVURaDORDaruma::DadosUltimaReducaoZ() {
  if (!MFD()) return {};
  IniciaDadosReducaoZ();
  TVURaDORDadosRZ& z = DadosReducaoZClass();
  const QList<TVURaDORAliquota> aliquotas = Aliquotas();
  const QList<TVURaDORComprovanteNaoFiscal> comprovantes = ComprovantesNaoFiscais();
  const QList<TVURaDORRelatorioGerencial> relatorios = RelatoriosGerenciais();
  z.DataHoraEmissao = Owner() ? Owner()->DataHoraUltimaReducaoZ() : DataHoraUltimaReducaoZ();
  const Registro140Daruma r(RegistradorTabela(140));
  const QString sep(FormatoRegional().SeparadorData);
  z.SetDataDoMovimento(TextoParaDataHoraDef(r.Texto(1, 2) + sep + r.Texto(3, 2) + sep + r.Texto(7, 2),
                                            QDateTime(), QStringLiteral("dd/mm/yy")));
  z.ValorGrandeTotal = r.Valor(9, 18);
  z.ValorVendaBruta = ArredondarABNT(z.ValorGrandeTotal - r.Valor(27, 18), 2);
  z.DescontoICMS = r.Valor(45);
  z.DescontoISSQN = r.Valor(59);
  z.CancelamentoICMS = r.Valor(73);
  z.CancelamentoISSQN = r.Valor(87);
  z.AcrescimoICMS = r.Valor(101);
  z.AcrescimoISSQN = r.Valor(115);
  z.SubstituicaoTributariaICMS = r.Soma(353);
  z.IsentoICMS = r.Soma(381);
  z.NaoTributadoICMS = r.Soma(409);
  z.SubstituicaoTributariaISSQN = r.Soma(437);
  z.IsentoISSQN = r.Soma(465);
  z.NaoTributadoISSQN = r.Soma(493);
  z.DescontoOPNF = r.Valor(801);
  z.CancelamentoOPNF = r.Valor(815);
  z.AcrescimoOPNF = r.Valor(829);
  z.CRO = r.Inteiro(923, 4);
  z.CRZ = r.Inteiro(927, 4);
  z.COO = r.Inteiro(935, 6);
  z.GNF = r.Inteiro(941, 6);
  z.CCF = r.Inteiro(947, 6);
  z.GRG = r.Inteiro(959, 6);
  z.CFD = r.Inteiro(965, 6);
  z.CFC = r.Inteiro(985, 4);
  z.NCN = r.Inteiro(997, 4);
  z.CDC = r.Inteiro(1001, 4);
  for (int i = 0; i < aliquotas.size(); ++i) {
    TVURaDORAliquota a = aliquotas[i];
    a.Total = i < 16 ? r.Valor(129 + 14 * i) : 0;
    z.AdicionaAliquota(a);
  }
  for (int i = 0; i < comprovantes.size(); ++i) {
    TVURaDORComprovanteNaoFiscal cnf = comprovantes[i];
    cnf.Total = i < 20 ? r.Valor(521 + 14 * i) : 0;
    cnf.Contador = i < 20 ? r.Inteiro(1005 + 4 * i, 4) : 0;
    z.TotalizadoresNaoFiscais.append(cnf);
  }
  for (int i = 0; i < relatorios.size(); ++i) {
    TVURaDORRelatorioGerencial rg = relatorios[i];
    rg.Contador = i < 20 ? r.Inteiro(1085 + 4 * i, 4) : 0;
    z.RelatorioGerencial.append(rg);
  }
  z.CalculaValoresVirtuais();
  return z.MontaDadosReducaoZ();
}
