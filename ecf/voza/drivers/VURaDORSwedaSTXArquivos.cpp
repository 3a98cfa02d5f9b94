// The memory files of Sweda STX printers, made by Sweda's library
// CONVECF.DLL: the tape mirror, the Ato COTEPE/ICMS 17/04 and TDM files, the
// binary dumps and the CAT 52 files.  The library talks to the printer over
// the same serial port, so the driver lets the port go while it works.

#include "ecf/voza/drivers/VURaDORSwedaSTX.h"

#include "core/UPastaPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/VURaDORBiblioteca.h"
#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>


namespace {

const char* const kBibliotecaSweda = "CONVECF.DLL";

// Being [[noreturn]], it lets callers end a failing branch with it and need no return value
// afterwards.
[[noreturn]] void FalhaSweda(const QString& Texto) { throw EVURaDORErro(TextoNativo(Texto)); }

QString AspasSweda(const QString& Texto) { return QLatin1Char('"') + Texto + QLatin1Char('"'); }

// The library takes char paths, so names go out in the system's file name encoding. NomeArquivo
// arrives as bytes of that kind, and QFile::decodeName is the way back before Qt's file functions
// are used.
QByteArray NomeLocal(const QString& Arquivo) { return QFile::encodeName(Arquivo); }

// The folder of a file name, with its closing delimiter ("" when none).
QString PastaArquivoSweda(const QString& Arquivo) {
  // The rightmost delimiter of either kind wins: in C:\a/b.txt the "/" at index 4 gives C:\a/ as
  // the folder. With no delimiter both searches return -1, and left(0) is the empty string.
  const int p = int(std::max(Arquivo.lastIndexOf(QLatin1Char('/')), Arquivo.lastIndexOf(QLatin1Char('\\'))));
  return Arquivo.left(p + 1);
}

// A serial number as a piece of a path: its letters and digits only.
QString SerialDePasta(const QString& Serial) {
  QString r;
  // Other characters are dropped, not replaced: "AB-12/3" becomes "AB123". A slash in the serial
  // number therefore cannot add a folder level to the path.
  for (QChar c : Serial)
    if (c.unicode() < 128 && c.isLetterOrNumber()) r += c;
  return r;
}

}  // namespace

// A code without a text keeps its number alone: 5 gives "Cod.: 5", while -3 gives "Cod.: -3 - Não
// existe movimento". The value 1 has no entry because callers treat it as success and do not ask.
QString TVURaDORSwedaSTX::DescricaoErroDLL(int Codigo) {
  QString r = QStringLiteral("Cod.: ") + QString::number(Codigo);
  const char* texto = nullptr;
  switch (Codigo) {
    case 0: texto = "Erro de comunicação."; break;
    case -1: texto = "Falta movimento em um dos arquivos binários."; break;
    case -2: texto = "Parâmetro inválido na função."; break;
    case -3: texto = "Não existe movimento"; break;
    case -27: texto = "Status do ECF diferente de 6,0,0,0 (Ack,St1,St2,St3)."; break;
    case -30: texto = "Não implementado no modelo conectado."; break;
    default: break;
  }
  if (texto) r += QStringLiteral(" - ") + QString::fromUtf8(texto);
  return r;
}

// Loads all six entry points even when the work needs only one. ComBiblioteca calls this before
// the driver is deactivated, so an exception thrown here leaves the serial port where it was.
void TVURaDORSwedaSTX::CarregaFuncoesDLL() {
  // Never by bare name: an empty folder setting is refused by the loader.
  const QString pasta = PathDLL();
  CarregaFuncaoDriver(xECF_AbreConnectC, pasta, kBibliotecaSweda, "ECF_AbreConnectC", "SwedaSTX");
  CarregaFuncaoDriver(xECF_DownloadMFD, pasta, kBibliotecaSweda, "ECF_DownloadMFD", "SwedaSTX");
  CarregaFuncaoDriver(xECF_GeraRegistrosCAT52MFD, pasta, kBibliotecaSweda, "ECF_GeraRegistrosCAT52MFD", "SwedaSTX");
  CarregaFuncaoDriver(xECF_DownloadMF, pasta, kBibliotecaSweda, "ECF_DownloadMF", "SwedaSTX");
  CarregaFuncaoDriver(xECF_ReproduzirMemoriaFiscalMFD, pasta, kBibliotecaSweda, "ECF_ReproduzirMemoriaFiscalMFD", "SwedaSTX");
  CarregaFuncaoDriver(xECF_FechaPortaSerial, pasta, kBibliotecaSweda, "ECF_FechaPortaSerial", "SwedaSTX");
}

void TVURaDORSwedaSTX::AbreConexaoDLL() {
  // Keeps only the digits of the port name, so "COM3" becomes 3, and a name without digits, or no
  // device at all, becomes 0.
  const int porta = TextoParaInteiroDef(SomenteNumeros(Device() ? Device()->Porta() : QString()), 0);
  const int baud = Device() ? Device()->Baud() : 9600;
  Desativar();
  // Leaves half a second between the driver's release of the port and the library's attempt to
  // open it.
  QThread::msleep(500);
  if (fsApplicationPath.isEmpty()) fsApplicationPath = PastaComBarra(PastaDoPrograma());
  // Port and speed reach the library through this file, since the opening call carries only 0 and
  // the folder. Salvar must therefore come before xECF_AbreConnectC, or the library would find the
  // settings of an earlier run.
  TArquivoIni ini(fsApplicationPath + QStringLiteral("SWC.INI"));
  ini.GravarTexto(QStringLiteral("COMUNICAÇÃO"), QStringLiteral("PORTA"), QString::number(porta));
  ini.GravarTexto(QStringLiteral("COMUNICAÇÃO"), QStringLiteral("VELOCIDADE"), QString::number(baud));
  ini.GravarTexto(QStringLiteral("COMUNICAÇÃO"), QStringLiteral("LOG"), fsApplicationPath + QStringLiteral("LogDLLSweda.txt"));
  ini.GravarTexto(QStringLiteral("SWEDA"), QStringLiteral("DIRETORIO"), fsApplicationPath);
  ini.Salvar();
  const int r = xECF_AbreConnectC(0, NomeLocal(fsApplicationPath).constData());
  if (r != 1)
    FalhaSweda(QStringLiteral("Erro: ") + QString::number(r) + QStringLiteral(" ao abrir a Porta com:\r\nECF_AbrePortaSerial"));
}

// Runs Trabalho between opening and closing the library's connection. The driver's state is noted
// before AbreConexaoDLL, which always deactivates it; noted later, it would read as inactive each
// time. The work is finished when this returns, so callers may capture their locals by reference.
void TVURaDORSwedaSTX::ComBiblioteca(const std::function<void()>& Trabalho, bool IgnoraReativar) {
  CarregaFuncoesDLL();
  const bool ativo = Ativo();
  auto devolve = [this, ativo](bool Ignorar) {
    // The library has to close the port first, because Ativar needs the same one.
    xECF_FechaPortaSerial();
    try {
      if (ativo && !Ativo()) Ativar();
      if (!ativo && Ativo()) Desativar();
    } catch (const std::exception&) {
      if (!Ignorar) throw;
    }
  };
  try {
    AbreConexaoDLL();
    Trabalho();
  } catch (...) {
    // Errors of reactivation are dropped here so that they cannot take the place of the error that
    // stopped the work, which the next line throws on. After successful work the caller's
    // IgnoraReativar decides.
    devolve(true);
    throw;
  }
  devolve(IgnoraReativar);
}

namespace {

// A second test after the result code: a return of 1 is not taken as proof that the file is there.
// It runs after ComBiblioteca, when the driver has its port back.
void ConfereArquivoSweda(const QByteArray& NomeArquivo, const char* Funcao) {
  const QString nome = QFile::decodeName(NomeArquivo);
  if (!QFile::exists(nome))
    FalhaSweda(QStringLiteral("Erro na execução de ") + QLatin1String(Funcao) + QStringLiteral(".\r\nArquivo: ") +
               AspasSweda(nome) + QStringLiteral(" não gerado"));
}

// Only 1 counts as success. Zero is an error too ("Erro de comunicação."), so the usual reading of
// 0 as good does not hold for this library.
void ResultadoSweda(int r, const char* Funcao) {
  if (r != 1)
    FalhaSweda(QStringLiteral("Erro ao executar ") + QLatin1String(Funcao) + QStringLiteral(".\r\n") +
               TVURaDORSwedaSTX::DescricaoErroDLL(r));
}

}  // namespace

// ---- Tape mirror ----

void TVURaDORSwedaSTX::EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                                      const TVURaDORTiposDocumento&) {
  // Counters travel as text of six digits, so 123 becomes "000123". The "2" in the call goes with
  // a range of counters; the overload by date passes "1".
  const QByteArray ini = NumeroComZeros(COOInicial, 6).toLatin1(), fim = NumeroComZeros(COOFinal, 6).toLatin1();
  ComBiblioteca([&] { ResultadoSweda(xECF_DownloadMFD(NomeArquivo.constData(), "2", ini, fim, "0"), "ECF_DownloadMFD"); },
                false);
  ConfereArquivoSweda(NomeArquivo, "ECF_DownloadMFD");
}

void TVURaDORSwedaSTX::EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                      const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&) {
  // Dates go with a two-digit year: 5 March 2024 becomes "05/03/24". The CAT 52 call further down
  // uses four digits instead.
  const QByteArray ini = DataInicial.toString(QStringLiteral("dd/MM/yy")).toLatin1();
  const QByteArray fim = DataFinal.toString(QStringLiteral("dd/MM/yy")).toLatin1();
  ComBiblioteca([&] { ResultadoSweda(xECF_DownloadMFD(NomeArquivo.constData(), "1", ini, fim, "0"), "ECF_DownloadMFD"); },
                false);
  ConfereArquivoSweda(NomeArquivo, "ECF_DownloadMFD");
}

// ---- Ato COTEPE/ICMS 17/04 and TDM ----

QString TVURaDORSwedaSTX::NomeMF(const QByteArray& NomeArquivo, TVURaDORFinalidadeMFD Finalidade) {
  // Only finMF needs a fiscal memory file of its own; for other purposes the name stays empty and
  // nothing is downloaded. Because it calls the library, this must run inside ComBiblioteca.
  if (Finalidade != finMF) return {};
  const QString mf = PastaArquivoSweda(QFile::decodeName(NomeArquivo)) + QStringLiteral("MF.BIN");
  // Removes a MF.BIN left by an earlier run, so the reproduction cannot work from old data. The
  // file lies beside the requested one: "/tmp/x.txt" leads to "/tmp/MF.BIN".
  QFile::remove(mf);
  const int r = xECF_DownloadMF(NomeLocal(mf).constData());
  if (r != 1) FalhaSweda(QStringLiteral("Erro ao executar xECFDownloadMF\r\nCod.: ") + QString::number(r));
  return mf;
}

void TVURaDORSwedaSTX::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                      const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD Finalidade,
                                      TVURaDORTipoContador TipoContador) {
  // The width depends on the counter: 12 goes as "0012" for tpcCRZ and as "0000012" for the
  // others.
  const int digitos = TipoContador == tpcCRZ ? 4 : 7;
  const QByteArray ini = NumeroComZeros(ContInicial, digitos).toLatin1();
  const QByteArray fim = NumeroComZeros(ContFinal, digitos).toLatin1();
  const char* tipo = Finalidade == finTDM ? "3" : "2";
  ComBiblioteca(
      [&] {
        const QByteArray mf = NomeLocal(NomeMF(NomeArquivo, Finalidade));
        ResultadoSweda(xECF_ReproduzirMemoriaFiscalMFD(tipo, ini, fim, NomeArquivo.constData(), mf.constData()),
                       "xECF_ReproduzirMemoriaFiscalMFD");
      },
      false);
  ConfereArquivoSweda(NomeArquivo, "ECF_DownloadMFD");
}

void TVURaDORSwedaSTX::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                      const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&,
                                      TVURaDORFinalidadeMFD Finalidade) {
  const QByteArray ini = DataInicial.toString(QStringLiteral("dd/MM/yy")).toLatin1();
  const QByteArray fim = DataFinal.toString(QStringLiteral("dd/MM/yy")).toLatin1();
  ComBiblioteca(
      [&] {
        QByteArray mf;
        const char* tipo = "2";
        if (Finalidade == finTDM) {
          // The TDM file is rebuilt from the fiscal memory just downloaded.
          tipo = "3";
          mf = "VOZa.MF";
          ResultadoSweda(xECF_DownloadMF(mf.constData()), "ECF_DownloadMF");
        } else {
          mf = NomeLocal(NomeMF(NomeArquivo, Finalidade));
        }
        // mf is a variable declared outside the branches because constData() points into its
        // buffer, which has to live until the call returns.
        ResultadoSweda(xECF_ReproduzirMemoriaFiscalMFD(tipo, ini, fim, NomeArquivo.constData(), mf.constData()),
                       "ECF_ReproduzirMemoriaFiscalMFD");
      },
      false);
  ConfereArquivoSweda(NomeArquivo, "ECF_DownloadMFD");
}

// ---- Binary dumps ----

void TVURaDORSwedaSTX::CopiaBinario(const QString& Serial1, const QString& Serial2, const char* Extensao,
                                    const QByteArray& NomeArquivo) {
  // The folder is named after Serial1 and the file after Serial2: "AB12" and "CD34" with ".MFD"
  // give SWEDA/AB12/CD34.MFD under the program's folder. For the fiscal memory both are the
  // printer's serial number.
  const QString gerado = fsApplicationPath + QStringLiteral("SWEDA/") + SerialDePasta(Serial1) + QLatin1Char('/') +
                         SerialDePasta(Serial2) + QLatin1String(Extensao);
  if (!QFile::exists(gerado)) return;
  const QString destino = QFile::decodeName(NomeArquivo);
  // QFile::copy does not overwrite, so an existing target has to go first.
  QFile::remove(destino);
  QFile::copy(gerado, destino);
}

void TVURaDORSwedaSTX::ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) {
  // Read before ComBiblioteca, because the serial number may have to come from the printer and the
  // driver has no port while the library works.
  const QString serial = NumSerie();
  if (fsApplicationPath.isEmpty()) fsApplicationPath = PastaComBarra(PastaDoPrograma());
  GravaLog(QStringLiteral("  Arquivo Binario deve estar em: ") + fsApplicationPath + QStringLiteral("SWEDA/") +
           SerialDePasta(serial) + QLatin1Char('/') + SerialDePasta(serial) + QStringLiteral(".MF"));
  ComBiblioteca(
      [&] {
        GravaLog(QStringLiteral("   xECF_DownloadMF"));
        // The library gets the bare file name, "a.mf" for "/tmp/a.mf"; CopiaBinario then brings
        // its result to the full path asked for.
        const QByteArray local = NomeLocal(QFileInfo(QFile::decodeName(NomeArquivo)).fileName());
        ResultadoSweda(xECF_DownloadMF(local.constData()), "ECF_DownloadMF");
        CopiaBinario(serial, serial, ".MF", NomeArquivo);
      },
      true);
  ConfereArquivoSweda(NomeArquivo, "ECF_DownloadMF");
}

void TVURaDORSwedaSTX::ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                                              const QByteArray& StrInicial, const QByteArray& StrFinal) {
  const QString serial = NumSerie();
  const QString serialMFD = NumSerieMFD();
  if (fsApplicationPath.isEmpty()) fsApplicationPath = PastaComBarra(PastaDoPrograma());
  GravaLog(QStringLiteral("  Arquivo Binario deve estar em: ") + fsApplicationPath + QStringLiteral("SWEDA/") +
           SerialDePasta(serial) + QLatin1Char('/') + SerialDePasta(serialMFD) + QStringLiteral(".MFD"));
  // tdmfdData selects "1", tdmfdCOO "2" and any other type "0". The two limits are passed on
  // untouched, so the caller must already have them in the form that suits the type.
  const char* tipo = Tipo == tdmfdData ? "1" : Tipo == tdmfdCOO ? "2" : "0";
  ComBiblioteca(
      [&] {
        GravaLog(QStringLiteral("   xECF_DownloadMFD"));
        const QByteArray local = NomeLocal(QFileInfo(QFile::decodeName(NomeArquivo)).fileName());
        ResultadoSweda(xECF_DownloadMFD(local.constData(), tipo, StrInicial.constData(), StrFinal.constData(), "0"),
                       "ECF_DownloadMFD");
        CopiaBinario(serial, serialMFD, ".MFD", NomeArquivo);
      },
      true);
  ConfereArquivoSweda(NomeArquivo, "ECF_DownloadMFD");
}

// ---- CAT 52 ----

void TVURaDORSwedaSTX::PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal, const QString&,
                                        QString) {
  ComBiblioteca(
      [&] {
        GravaLog(QStringLiteral("   xECF_DownloadMF"));
        // One download serves the whole period; the loop then asks for one day at a time from that
        // file.
        ResultadoSweda(xECF_DownloadMF("VOZa.MF"), "ECF_DownloadMF");
        QDateTime dia = DataInicial;
        // The test comes last, so the first day is always processed, even when DataFinal lies
        // before DataInicial. With equal times of day, the 1st to the 3rd makes three calls. The
        // first day that fails ends the loop, and its date goes into the message.
        do {
          const QString d = dia.toString(QStringLiteral("dd/MM/yyyy"));
          const int r = xECF_GeraRegistrosCAT52MFD("VOZa.MF", d.toLatin1().constData());
          if (r != 1)
            FalhaSweda(QStringLiteral("Erro ao executar ECF_DownloadMF.\r\n") + DescricaoErroDLL(r) +
                       QStringLiteral("\r\nPara a data de: ") + AspasSweda(d));
          dia = dia.addSecs(24 * 3600);
        } while (dia <= DataFinal);
      },
      true);
}
