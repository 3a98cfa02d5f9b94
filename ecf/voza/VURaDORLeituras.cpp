// Readings of the fiscal printer component: X reading and Z reduction, the
// fiscal-memory and tape-memory (MFD) readings as print, lines or files, the
// vendor libraries' dumps and the small printer services.

#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/VURaDORInterno.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

using vuradorint::BoolRot;
using vuradorint::Dinheiro;
using vuradorint::NumRot;

namespace {

QString DataRotulo(const QDateTime& d) { return FormatarData(d); }
// The file name travels to the driver as local 8-bit bytes and is turned into text only for the
// label.
QString NomeRotulo(const QByteArray& Nome) { return QString::fromLocal8Bit(Nome); }

}  // namespace

void TVURaDORComponente::LeituraX() {
  // Runs before anything is sent to the printer, so if it raises, nothing has been printed yet.
  if (RFDEmUso()) fsRFD->VerificaParametros();
  Rotulo(QStringLiteral("LeituraX"));
  if (OnAntesLeituraX) OnAntesLeituraX(this);
  // An error that leaves this call skips the tape copy, the RFD record and OnDepoisLeituraX.
  Guardado(OnErrorLeituraX, [this] { fsECF->LeituraX(); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("leiturax");
    BobinaIniciaDocumento();
    BobinaTitulo(QStringLiteral("LEITURA X"));
    BobinaEscreve(fsMemoRodape);
  }
  if (RFDEmUso()) {
    // The reading's answer stays what callers read after it.
    const QByteArray resposta = fsECF->RespostaComando;
    fsRFD->Documento(QStringLiteral("LX"));
    fsECF->RespostaComando = resposta;
  }
  if (OnDepoisLeituraX) OnDepoisLeituraX(this);
}

// Joins the lines so that the whole reading is decoded in one pass, then splits it again. A line
// that itself contains a CR LF pair becomes two, and an empty list comes back as one empty line.
// Call it once per reading: a second pass would decode text that is already decoded.
void TVURaDORComponente::DecodificarLinhas(QStringList& Linhas) {
  const QString texto = DecodificarPaginaDeCodigoECF(TextoParaAnsi(Linhas.join(QStringLiteral("\r\n"))));
  Linhas = texto.split(QStringLiteral("\r\n"));
}

// Ler finishes before the file is touched, so a reading that raises leaves a former file as it
// was. Every line ends in CR LF, the last one too: the lines a and b give "a\r\nb\r\n". Ler must
// hand over lines already decoded.
void TVURaDORComponente::SalvarLinhas(const QString& NomeArquivo, const std::function<void(QStringList&)>& Ler) {
  QStringList linhas;
  Ler(linhas);
  QByteArray conteudo;
  for (const QString& l : linhas) conteudo += TextoParaAnsi(l) + "\r\n";
  GravarArquivoInteiro(NomeArquivo, conteudo);
}

void TVURaDORComponente::LeituraXSerial(QStringList& Linhas) {
  Rotulo(QStringLiteral("LeituraXSerial( Linhas )"));
  fsECF->LeituraXSerial(Linhas);
  DecodificarLinhas(Linhas);
}

void TVURaDORComponente::LeituraXSerial(const QString& NomeArquivo) {
  Rotulo(QStringLiteral("LeituraXSerial( ") + NomeArquivo + QStringLiteral(" )"));
  // Asks the driver directly rather than the overload above, whose own Rotulo would replace the
  // label with the file name. For that reason it has to decode the lines here.
  SalvarLinhas(NomeArquivo, [this](QStringList& l) {
    fsECF->LeituraXSerial(l);
    DecodificarLinhas(l);
  });
}

// Runs in a fixed order: label, state before, RFD data, command, then the record if the state
// changed. The record is tried on the success path and on the error path.
void TVURaDORComponente::ReducaoZ(const QDateTime& DataHora) {
  const QString rotulo =
      QStringLiteral("ReducaoZ( ") + (DataHora.isValid() ? FormatarDataHora(DataHora) : QStringLiteral("0")) +
      QStringLiteral(" )");
  Rotulo(rotulo);
  // Has to be read before the command, since registrar compares against it.
  const TVURaDOREstado antes = Estado();
  QString dadosRZ;
  if (RFDEmUso()) {
    fsRFD->VerificaParametros();
    // Collected before the command, because the reduction closes the day whose totals are wanted.
    dadosRZ = DadosReducaoZ();
  }
  // Set again because the state and data reads above may have left a label of their own, and an
  // error in the command should carry this one.
  Rotulo(rotulo);
  // The reduction is recorded when the printer's state shows it took place,
  // even when the command reported an error.
  auto registrar = [&] {
    // An unchanged state means that neither the tape copy nor the RFD gets the reduction. On the
    // success path OnDepoisReducaoZ is still called.
    if (Estado() == antes) return;
    if (BobinaEmUso()) {
      fsMemoOperacao = QStringLiteral("reducaoz");
      BobinaIniciaDocumento();
      BobinaTitulo(QStringLiteral("REDUCAO Z"));
      BobinaEscreve(fsMemoRodape);
    }
    if (RFDEmUso()) fsRFD->ReducaoZ(TextoParaAnsi(dadosRZ));
  };
  try {
    if (OnAntesReducaoZ) OnAntesReducaoZ(this);
    Guardado(OnErrorReducaoZ, [&] { fsECF->ReducaoZ(DataHora); });
  } catch (...) {
    // The command's error matters more than one raised while recording, so the latter is dropped
    // here. Without this inner try it would replace the error that the caller needs to see.
    try {
      registrar();
    } catch (const std::exception&) {
    }
    // Rethrows the error caught by the outer handler, even if the inner one has dealt with another
    // in between.
    throw;
  }
  // Here nothing is swallowed: an error while recording reaches the caller, and OnDepoisReducaoZ
  // is not called.
  registrar();
  if (OnDepoisReducaoZ) OnDepoisReducaoZ(this);
}

void TVURaDORComponente::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                              bool Simplificada) {
  Rotulo(QStringLiteral("LeituraMemoriaFiscal( ") + DataRotulo(DataInicial) + QStringLiteral(" , ") +
         DataRotulo(DataFinal) + QStringLiteral(" ,") + BoolRot(Simplificada) + QStringLiteral(" )"));
  // The parameters are checked before printing and the document is recorded after it, so a reading
  // that fails leaves no "MF" entry. Unlike LeituraX, this reading has no events and no tape copy.
  // The overload by reduction number works the same way.
  if (RFDEmUso()) fsRFD->VerificaParametros();
  fsECF->LeituraMemoriaFiscal(DataInicial, DataFinal, Simplificada);
  if (RFDEmUso()) fsRFD->Documento(QStringLiteral("MF"));
}

void TVURaDORComponente::LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  Rotulo(QStringLiteral("LeituraMemoriaFiscal( ") + QString::number(ReducaoInicial) + QStringLiteral(" , ") +
         QString::number(ReducaoFinal) + QStringLiteral(" ,") + BoolRot(Simplificada) + QStringLiteral(" )"));
  if (RFDEmUso()) fsRFD->VerificaParametros();
  fsECF->LeituraMemoriaFiscal(ReducaoInicial, ReducaoFinal, Simplificada);
  if (RFDEmUso()) fsRFD->Documento(QStringLiteral("MF"));
}

void TVURaDORComponente::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                                    QStringList& Linhas, bool Simplificada) {
  // Keeps a label that is already there: when the file overload calls this one, its label with the
  // file name stays in force. The other readings into a list that a file overload calls do the
  // same.
  RotuloSeVazio(QStringLiteral("LeituraMemoriaFiscalSerial( ") + DataRotulo(DataInicial) + QStringLiteral(" , ") +
                DataRotulo(DataFinal) + QStringLiteral(" , Linhas ,") + BoolRot(Simplificada) + QStringLiteral(" )"));
  fsECF->LeituraMemoriaFiscalSerial(DataInicial, DataFinal, Linhas, Simplificada);
  DecodificarLinhas(Linhas);
}

void TVURaDORComponente::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                                    bool Simplificada) {
  RotuloSeVazio(QStringLiteral("LeituraMemoriaFiscalSerial( ") + QString::number(ReducaoInicial) +
                QStringLiteral(" , ") + QString::number(ReducaoFinal) + QStringLiteral(" , Linhas ,") +
                BoolRot(Simplificada) + QStringLiteral(" )"));
  fsECF->LeituraMemoriaFiscalSerial(ReducaoInicial, ReducaoFinal, Linhas, Simplificada);
  DecodificarLinhas(Linhas);
}

void TVURaDORComponente::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                                    const QString& NomeArquivo, bool Simplificada) {
  Rotulo(QStringLiteral("LeituraMemoriaFiscalSerial( ") + DataRotulo(DataInicial) + QStringLiteral(" , ") +
         DataRotulo(DataFinal) + QStringLiteral(" , ") + NomeArquivo + QStringLiteral(" ,") + BoolRot(Simplificada) +
         QStringLiteral(" )"));
  // The typed parameter picks the overload that fills a list, which also decodes, so nothing is
  // decoded here. Capturing by reference works because SalvarLinhas runs Ler before it returns.
  SalvarLinhas(NomeArquivo,
               [&](QStringList& l) { LeituraMemoriaFiscalSerial(DataInicial, DataFinal, l, Simplificada); });
}

void TVURaDORComponente::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, const QString& NomeArquivo,
                                                    bool Simplificada) {
  Rotulo(QStringLiteral("LeituraMemoriaFiscalSerial( ") + QString::number(ReducaoInicial) + QStringLiteral(" , ") +
         QString::number(ReducaoFinal) + QStringLiteral(" , ") + NomeArquivo + QStringLiteral(" ,") +
         BoolRot(Simplificada) + QStringLiteral(" )"));
  SalvarLinhas(NomeArquivo,
               [&](QStringList& l) { LeituraMemoriaFiscalSerial(ReducaoInicial, ReducaoFinal, l, Simplificada); });
}

// Each MFD operation below calls this first, so that on a printer without MFD it raises before the
// label is set, the driver is asked or a file is written.
void TVURaDORComponente::TestaSeE_MFD() {
  if (!fsECF->MFD()) throw EVURaDORErro(TextoNativo(QStringLiteral("ECF ") + fsECF->ModeloStr() + QStringLiteral(" não é MFD")));
}

void TVURaDORComponente::LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                          const TVURaDORTiposDocumento& Documentos) {
  TestaSeE_MFD();
  RotuloSeVazio(QStringLiteral("LeituraMFDSerial( %1 , %2 , Linhas) ").arg(COOInicial).arg(COOFinal));
  fsECF->LeituraMFDSerial(COOInicial, COOFinal, Linhas, Documentos);
  DecodificarLinhas(Linhas);
}

void TVURaDORComponente::LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                          QStringList& Linhas, const TVURaDORTiposDocumento& Documentos) {
  TestaSeE_MFD();
  RotuloSeVazio(QStringLiteral("LeituraMFDSerial( ") + DataRotulo(DataInicial) + QStringLiteral(" , ") +
                DataRotulo(DataFinal) + QStringLiteral(" , Linhas) "));
  fsECF->LeituraMFDSerial(DataInicial, DataFinal, Linhas, Documentos);
  DecodificarLinhas(Linhas);
}

void TVURaDORComponente::LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                          const QString& NomeArquivo, const TVURaDORTiposDocumento& Documentos) {
  // The list overload tests again, but testing here first keeps the label unchanged when the
  // printer is refused.
  TestaSeE_MFD();
  Rotulo(QStringLiteral("LeituraMFDSerial( ") + DataRotulo(DataInicial) + QStringLiteral(" , ") +
         DataRotulo(DataFinal) + QStringLiteral(" , ") + NomeArquivo + QStringLiteral(" ) "));
  SalvarLinhas(NomeArquivo, [&](QStringList& l) { LeituraMFDSerial(DataInicial, DataFinal, l, Documentos); });
}

void TVURaDORComponente::LeituraMFDSerial(int COOInicial, int COOFinal, const QString& NomeArquivo,
                                          const TVURaDORTiposDocumento& Documentos) {
  TestaSeE_MFD();
  // The file name is filled in last, so a percent sign in it is not taken for a mark by a later
  // arg. The same order is kept in the labels of the file operations below.
  Rotulo(QStringLiteral("LeituraMFDSerial( %1 , %2 , %3 ) ").arg(COOInicial).arg(COOFinal).arg(NomeArquivo));
  SalvarLinhas(NomeArquivo, [&](QStringList& l) { LeituraMFDSerial(COOInicial, COOFinal, l, Documentos); });
}

void TVURaDORComponente::EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                        const QByteArray& NomeArquivo, const TVURaDORTiposDocumento& Documentos) {
  TestaSeE_MFD();
  Rotulo(QStringLiteral("EspelhoMFD_DLL( ") + DataRotulo(DataInicial) + QStringLiteral(" , ") + DataRotulo(DataFinal) +
         QStringLiteral(" , ") + NomeRotulo(NomeArquivo) + QStringLiteral(" ) "));
  // The driver receives the name as the original bytes and is responsible for the file; no lines
  // come back, so neither SalvarLinhas nor the decoding takes part. The other _DLL operations work
  // this way too.
  fsECF->EspelhoMFD_DLL(DataInicial, DataFinal, NomeArquivo, Documentos);
}

void TVURaDORComponente::EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                                        const TVURaDORTiposDocumento& Documentos) {
  TestaSeE_MFD();
  Rotulo(QStringLiteral("EspelhoMFD_DLL( %1 , %2 , %3 ) ").arg(COOInicial).arg(COOFinal).arg(NomeRotulo(NomeArquivo)));
  fsECF->EspelhoMFD_DLL(COOInicial, COOFinal, NomeArquivo, Documentos);
}

void TVURaDORComponente::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                        const QByteArray& NomeArquivo, const TVURaDORTiposDocumento& Documentos,
                                        TVURaDORFinalidadeMFD Finalidade) {
  TestaSeE_MFD();
  Rotulo(QStringLiteral("ArquivoMFD_DLL( ") + DataRotulo(DataInicial) + QStringLiteral(" , ") + DataRotulo(DataFinal) +
         QStringLiteral(" , ") + NomeRotulo(NomeArquivo) + QStringLiteral(" ) "));
  fsECF->ArquivoMFD_DLL(DataInicial, DataFinal, NomeArquivo, Documentos, Finalidade);
}

void TVURaDORComponente::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                        const TVURaDORTiposDocumento& Documentos, TVURaDORFinalidadeMFD Finalidade,
                                        TVURaDORTipoContador TipoContador) {
  TestaSeE_MFD();
  Rotulo(QStringLiteral("ArquivoMFD_DLL( %1 , %2 , %3 ) ").arg(ContInicial).arg(ContFinal).arg(NomeRotulo(NomeArquivo)));
  // Finalidade and TipoContador go to the driver but not into the label, so the label alone does
  // not tell which counter the range refers to.
  fsECF->ArquivoMFD_DLL(ContInicial, ContFinal, NomeArquivo, Documentos, Finalidade, TipoContador);
}

void TVURaDORComponente::ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) {
  // The MFD test applies here as well, although this dump is of the MF.
  TestaSeE_MFD();
  Rotulo(QStringLiteral("ArquivoMF_Binario_DLL( ") + NomeRotulo(NomeArquivo) + QStringLiteral(" ) "));
  fsECF->ArquivoMF_Binario_DLL(NomeArquivo);
}

void TVURaDORComponente::ArquivoMFD_Binario_DLL(const QByteArray& NomeArquivo) {
  TestaSeE_MFD();
  Rotulo(QStringLiteral("ArquivoMFD_Binario_DLL( ") + NomeRotulo(NomeArquivo) + QStringLiteral(" ) "));
  // The total download has no range, so both bounds are handed over empty.
  fsECF->ArquivoMFD_Binario_DLL(tdmfdTotal, NomeArquivo, QByteArray(), QByteArray());
}

void TVURaDORComponente::ArquivoMFD_Binario_DLL(const QByteArray& NomeArquivo, const QDateTime& DataInicial,
                                                const QDateTime& DataFinal) {
  TestaSeE_MFD();
  // The bounds travel as eight digits, day first: 14 March 2026 becomes "14032026". An invalid
  // date gives an empty text.
  const QByteArray ini = DataInicial.toString(QStringLiteral("ddMMyyyy")).toLatin1();
  const QByteArray fim = DataFinal.toString(QStringLiteral("ddMMyyyy")).toLatin1();
  Rotulo(QStringLiteral("ArquivoMFD_Binario_DLL( ") + NomeRotulo(NomeArquivo) + QStringLiteral(", ") +
         QString::fromLatin1(ini) + QStringLiteral(", ") + QString::fromLatin1(fim) + QStringLiteral(" ) "));
  fsECF->ArquivoMFD_Binario_DLL(tdmfdData, NomeArquivo, ini, fim);
}

void TVURaDORComponente::ArquivoMFD_Binario_DLL(const QByteArray& NomeArquivo, int COOInicial, int COOFinal) {
  TestaSeE_MFD();
  // Padded with zeros to six digits, so 123 becomes "000123". A longer number is not cut: 1234567
  // keeps its seven digits.
  const QByteArray ini = QByteArray::number(COOInicial).rightJustified(6, '0');
  const QByteArray fim = QByteArray::number(COOFinal).rightJustified(6, '0');
  Rotulo(QStringLiteral("ArquivoMFD_Binario_DLL( ") + NomeRotulo(NomeArquivo) + QStringLiteral(", ") +
         QString::fromLatin1(ini) + QStringLiteral(", ") + QString::fromLatin1(fim) + QStringLiteral(" ) "));
  // The download type tells the driver how to read the bounds, so it must match their form:
  // tdmfdCOO with counters, tdmfdData with dates.
  fsECF->ArquivoMFD_Binario_DLL(tdmfdCOO, NomeArquivo, ini, fim);
}

void TVURaDORComponente::ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido,
                                       const QString& Cidade, const QDateTime& Data, const QString& Observacao) {
  // Trailing blanks and line ends are cut, then CR and LF inside the text are removed without
  // putting a space in their place: "a\r\nb" becomes "ab".
  QString obs = Observacao;
  while (!obs.isEmpty() && obs.back().isSpace()) obs.chop(1);
  obs.remove(QLatin1Char('\r'));
  obs.remove(QLatin1Char('\n'));
  // Rounded once, so that the label and the printer get the same amount; a tie goes to the even
  // digit, and 0.125 gives 0.12.
  const double valor = Dinheiro(Valor);
  Rotulo(QStringLiteral("ImprimeCheque( ") + Banco + QStringLiteral(" , ") + NumRot(valor) + QStringLiteral(" , ") +
         Favorecido + QStringLiteral(" , ") + Cidade + QStringLiteral(" , ") + FormatarData(Data) +
         QStringLiteral(" , ") + obs + QStringLiteral(" )"));
  fsECF->ImprimeCheque(Banco, valor, Favorecido, Cidade, Data, obs);
}

// From here to the end each operation only sets its label and hands over to the driver: no events,
// no RFD record and no tape copy.
QString TVURaDORComponente::LeituraCMC7() {
  Rotulo(QStringLiteral("LeituraCMC7"));
  return fsECF->LeituraCMC7();
}

void TVURaDORComponente::CancelaImpressaoCheque() {
  Rotulo(QStringLiteral("CancelaImpressaoCheque"));
  fsECF->CancelaImpressaoCheque();
}

// Gives the driver no direction; the overload below states whether summer time is to be on.
void TVURaDORComponente::MudaHorarioVerao() {
  Rotulo(QStringLiteral("MudaHorarioVerao"));
  fsECF->MudaHorarioVerao();
}

void TVURaDORComponente::MudaHorarioVerao(bool EHorarioVerao) {
  Rotulo(QStringLiteral("MudaHorarioVerao( ") + BoolRot(EHorarioVerao) + QStringLiteral(" )"));
  fsECF->MudaHorarioVerao(EHorarioVerao);
}

void TVURaDORComponente::MudaArredondamento(bool Arredondar) {
  // BoolRot writes true as -1, so turning rounding on is labelled "MudaArredondamento( -1 )".
  Rotulo(QStringLiteral("MudaArredondamento( ") + BoolRot(Arredondar) + QStringLiteral(" )"));
  fsECF->MudaArredondamento(Arredondar);
}

void TVURaDORComponente::PreparaTEF() {
  Rotulo(QStringLiteral("PreparaTEF"));
  fsECF->PreparaTEF();
}

void TVURaDORComponente::ImpactoAgulhas(int NivelForca) {
  Rotulo(QStringLiteral("ImpactoAgulhas( ") + QString::number(NivelForca) + QStringLiteral(" )"));
  // The level is passed on unchanged, without a range check at this point.
  fsECF->ImpactoAgulhas(NivelForca);
}
