// Epson's library InterfaceEpson.dll: the command path of the library port,
// and the memory files (the tape mirror, the Ato COTEPE/ICMS 17/04 file and
// the binary dumps).  The library reads the printer over its own serial
// connection, so the driver hands the port over while it works.

#include "ecf/voza/drivers/epson/VURaDOREpson.h"

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/VURaDORBiblioteca.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QThread>

namespace {

const char* const kInterfaceEpson = "InterfaceEpson.dll";

// Never returns, so each check that calls it needs no else branch: the code after the check runs
// only when the check passed.
[[noreturn]] void FalhaDLLEpson(const QString& Texto) { throw EVURaDORErro(TextoNativo(Texto)); }

// The folder of a file name with its closing delimiter ("" when none).
QByteArray PastaArquivoEpson(const QByteArray& Arquivo) {
  // Both delimiters count and the later one wins. With none, both searches give -1 and left(0)
  // yields the empty text; "C:\tmp\a.txt" has its last one at index 6, so the first 7 characters,
  // "C:\tmp\", are returned.
  const int p = int(std::max(Arquivo.lastIndexOf('/'), Arquivo.lastIndexOf('\\')));
  return Arquivo.left(p + 1);
}

// For library calls that report success as 0; any other value becomes an exception carrying the
// code and the function's name.
void ConfereResultadoEpson(int r, const char* Funcao) {
  if (r != 0)
    FalhaDLLEpson(QStringLiteral("Erro ao executar ") + QLatin1String(Funcao) + QStringLiteral(".\r\nCod.: ") +
                  QString::number(r));
}

// A result of 0 is not taken as proof that a file was written. The callers remove any file of the
// same name before the call, so one found here comes from the current run.
void ConfereArquivoEpson(const QByteArray& Arquivo, const char* Funcao) {
  if (!QFile::exists(QFile::decodeName(Arquivo)))
    FalhaDLLEpson(QStringLiteral("Erro na execução de ") + QLatin1String(Funcao) + QStringLiteral(".\r\nArquivo: \"") +
                  QFile::decodeName(Arquivo) + QStringLiteral("\" não gerado"));
}

}  // namespace

QByteArray TVURaDOREpson::DobraBarras(const QByteArray& Caminho) {
  // A path that already holds a pair comes back unchanged, so applying this twice does not double
  // again: "C:\a\b" gets two backslashes at each place on the first call and stays so on the
  // second.
  if (!Caminho.contains('\\') || Caminho.contains("\\\\")) return Caminho;
  QByteArray r = Caminho;
  return r.replace("\\", "\\\\");
}

int TVURaDOREpson::DocumentosParaDLL(const TVURaDORTiposDocumento& Documentos) {
  bool outro = false;
  int r = 0;
  for (TVURaDORTipoDocumento d : Documentos) {
    if (d == docTodos) continue;
    // Remembers that a specific type was named. An empty set, or docTodos alone, selects 65535;
    // docTodos beside other types adds nothing, so docTodos with docCF gives 1. docCF, docRZ and
    // docCNF give 1 + 2 + 64 = 67.
    outro = true;
    switch (d) {
      case docCF: r += 1; break;
      case docRZ: r += 2; break;
      case docLMF: r += 4; break;
      case docLX: r += 8; break;
      case docRG: r += 16; break;
      case docCCD: r += 32; break;
      case docCNF: r += 64; break;
      case docCNFCancelamento: r += 128; break;
      default: break;
    }
  }
  return outro ? r : 65535;
}

// Must run before ComPortaDLL, since opening and closing the port already go through these
// pointers. Loading first also means that an exception here leaves the driver's own connection
// untouched.
void TVURaDOREpson::CarregaInterfaceEpson() {
  // Never by bare name: an empty folder setting is refused by the loader.
  const QString pasta = PathDLL();
  CarregaFuncaoDriver(xEPSON_Serial_Abrir_Porta, pasta, kInterfaceEpson, "EPSON_Serial_Abrir_Porta", "Epson");
  CarregaFuncaoDriver(xEPSON_Serial_Fechar_Porta, pasta, kInterfaceEpson, "EPSON_Serial_Fechar_Porta", "Epson");
  CarregaFuncaoDriver(xEPSON_Obter_Dados_MF_MFD, pasta, kInterfaceEpson, "EPSON_Obter_Dados_MF_MFD", "Epson");
  CarregaFuncaoDriver(xEPSON_Send_From_FileEXX, pasta, kInterfaceEpson, "EPSON_Send_From_FileEXX", "Epson");
  CarregaFuncaoDriver(xEPSON_Obter_Arquivos_Binarios, pasta, kInterfaceEpson, "EPSON_Obter_Arquivos_Binarios", "Epson");
  CarregaFuncaoDriver(xEPSON_Obter_Arquivo_Binario_MF, pasta, kInterfaceEpson, "EPSON_Obter_Arquivo_Binario_MF", "Epson");
  CarregaFuncaoDriver(xEPSON_Obter_Arquivo_Binario_MFD, pasta, kInterfaceEpson, "EPSON_Obter_Arquivo_Binario_MFD", "Epson");
  CarregaFuncaoDriver(xEPSON_Config_Habilita_EAD, pasta, kInterfaceEpson, "EPSON_Config_Habilita_EAD", "Epson");
}

void TVURaDOREpson::AbrePortaDLL() {
  // When the library's port is the driver's normal route and is already active, that connection is
  // used as it is.
  if (fsUsarDLL && Ativo()) return;
  // The library wants the port as a number, so "COM3" is passed as 3; text that yields no number,
  // or no device at all, ends as 0.
  const int porta = TextoParaInteiroDef(SomenteNumeros(Device() ? Device()->Porta() : QString()), 0);
  const int baud = Device() ? Device()->Baud() : 38400;
  GravaLog(QStringLiteral("   Desativando VURaDOR"));
  // The base method is named explicitly so that this class's own Desativar does not run. The
  // serial port has to be released before the library opens it.
  if (!fsUsarDLL && Ativo()) TVURaDORClass::Desativar();
  GravaLog(QStringLiteral("   xEPSON_Serial_Abrir_Porta"));
  int r = xEPSON_Serial_Abrir_Porta(baud, porta);
  if (r != 0)
    FalhaDLLEpson(QStringLiteral("Erro: ") + QString::number(r) + QStringLiteral(" ao abrir a Porta com:\r\nEPSON_Serial_Abrir_Porta(") +
                  QString::number(baud) + QStringLiteral(", ") + QString::number(porta) + QLatin1Char(')'));
  // Comes after the opening. If it fails, the exception leaves the library's port open and
  // ComPortaDLL closes it.
  r = xEPSON_Config_Habilita_EAD(0);
  if (r != 0)
    FalhaDLLEpson(QStringLiteral("Erro ao executar xEPSON_Config_Habilita_EAD.\r\nCod.: ") + QString::number(r));
}

void TVURaDOREpson::FechaPortaDLL(bool Reativar) {
  // A library connection that was active before the work stays open, because the driver goes on
  // using it.
  if (Reativar && fsUsarDLL) return;
  GravaLog(QStringLiteral("   xEPSON_Serial_Fechar_Porta"));
  const int r = xEPSON_Serial_Fechar_Porta();
  if (r != 0)
    FalhaDLLEpson(QStringLiteral("Erro: ") + QString::number(r) +
                  QStringLiteral(" ao Fechar a Porta com:\r\nEPSON_Serial_Fechar_Porta"));
  GravaLog(QStringLiteral("   Ativar VOZa: ") + (Reativar ? QStringLiteral("SIM") : QStringLiteral("NAO")));
  if (!Reativar) return;
  QThread::msleep(PausaReativarDLL);
  // The pauses grow with n: with PausaReativarDLL at 1000, five failures wait 1 + 2 + 3 + 4 + 5 =
  // 15 seconds, after the first second above.
  for (int n = 1; n <= 5 && !Ativo(); ++n) {
    GravaLog(QStringLiteral("   - Tentativa: ") + QString::number(n));
    try {
      Ativar();
    } catch (const std::exception&) {
      GravaLog(QStringLiteral("     Falha... Aguardando ") + QString::number(n) + QStringLiteral(" segundo(s)"));
      QThread::msleep(PausaReativarDLL * n);
    }
  }
  // The last attempt stands outside the try, so its exception reaches the caller instead of being
  // logged and dropped.
  if (!Ativo()) Ativar();
}

void TVURaDOREpson::ComPortaDLL(const std::function<void()>& Trabalho) {
  // Read before AbrePortaDLL, which may deactivate the driver; read later, it would no longer tell
  // whether to reactivate.
  const bool ativo = Ativo();
  try {
    AbrePortaDLL();
    Trabalho();
  } catch (...) {
    // The opening is inside the try too, so the port is handed back whether the opening, the
    // set-up call or the work itself failed. The original exception then continues to the caller.
    FechaPortaDLL(ativo);
    throw;
  }
  FechaPortaDLL(ativo);
}

// TipoIntervalo tells the library how to read Inicio and Fim: the callers pass 0 with dates, 1
// with four-digit counters and 2 with six-digit COO numbers. Documentos matters to the mirror,
// TipoA and TipoB to the other files; each caller passes 0 for what it does not use.
void TVURaDOREpson::DadosMF_MFD(const QByteArray& Inicio, const QByteArray& Fim, int TipoIntervalo, int Documentos,
                                int TipoA, int TipoB, const QByteArray& NomeArquivo, const char* Sufixo,
                                bool NomeEntreAspas) {
  CarregaInterfaceEpson();
  const QByteArray prefixo = PastaArquivoEpson(NomeArquivo) + "VOZa";
  // Clears earlier results such as VOZa_ESP.txt and VOZa_CTP.txt, so that the existence test after
  // the call cannot accept an old file.
  ApagarArquivos(QFile::decodeName(prefixo) + QStringLiteral("_???.txt"), true);
  const QByteArray saida = prefixo + Sufixo;
  ComPortaDLL([&] {
    GravaLog(QStringLiteral("   xEPSON_Obter_Dados_MF_MFD"));
    // The library gets only the prefix and adds the suffix itself. For "C:\mfd\jan.txt" it writes
    // "C:\mfd\VOZa_ESP.txt", which is then copied to the requested name. The doubled backslashes
    // are for the library alone; the Qt calls use the plain path.
    const int r = xEPSON_Obter_Dados_MF_MFD(Inicio.constData(), Fim.constData(), TipoIntervalo, Documentos, TipoA,
                                            TipoB, DobraBarras(prefixo).constData());
    if (r != 0)
      FalhaDLLEpson(QStringLiteral("Erro ao executar EPSON_Obter_Dados_MF_MFD.\r\nCod.: ") + QString::number(r));
  });
  const QString nome = QFile::decodeName(saida);
  if (!QFile::exists(nome))
    FalhaDLLEpson(QStringLiteral("Erro na execução de EPSON_Obter_Dados_MF_MFD.\r\nArquivo: ") +
                  (NomeEntreAspas ? QLatin1Char('"') + nome + QLatin1Char('"') : nome) + QStringLiteral(" não gerado"));
  if (!CopiarArquivo(nome, QFile::decodeName(NomeArquivo)))
    FalhaDLLEpson(QStringLiteral("Erro ao copiar: \r\n") + nome + QStringLiteral("\r\npara\r\n") +
                  QFile::decodeName(NomeArquivo));
}

namespace {

// B is nonzero only for finSintegra and finSPED, which share A = 3 with the default case and
// differ from it by B alone.
void TiposArquivoEpson(TVURaDORFinalidadeMFD Finalidade, int& A, int& B) {
  B = 0;
  switch (Finalidade) {
    case finMF: A = 1; break;
    case finMFD:
    case finNFP: A = 2; break;
    case finNFPTDM: A = 11; break;
    case finSintegra: A = 3; B = 127; break;
    case finSPED: A = 3; B = 256; break;
    default: A = 3; break;
  }
}

// Eight digits without separators; the time of day is dropped, so a range covers whole days.
QByteArray DataDLLEpson(const QDateTime& d) { return d.date().toString(QStringLiteral("ddMMyyyy")).toLatin1(); }

}  // namespace

void TVURaDOREpson::EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                   const QByteArray& NomeArquivo, const TVURaDORTiposDocumento& Documentos) {
  DadosMF_MFD(DataDLLEpson(DataInicial), DataDLLEpson(DataFinal), 0, DocumentosParaDLL(Documentos), 0, 0, NomeArquivo,
              "_ESP.txt", false);
}

void TVURaDOREpson::EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                                   const TVURaDORTiposDocumento& Documentos) {
  // Padded to six digits, 123 becoming "000123"; a longer number is passed whole, not cut.
  DadosMF_MFD(QByteArray::number(COOInicial).rightJustified(6, '0'), QByteArray::number(COOFinal).rightJustified(6, '0'),
              2, DocumentosParaDLL(Documentos), 0, 0, NomeArquivo, "_ESP.txt", true);
}

// The document set is ignored, hence the unnamed parameter and the mask of 0.
void TVURaDOREpson::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                   const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&,
                                   TVURaDORFinalidadeMFD Finalidade) {
  int a = 0, b = 0;
  TiposArquivoEpson(Finalidade, a, b);
  DadosMF_MFD(DataDLLEpson(DataInicial), DataDLLEpson(DataFinal), 0, 0, a, b, NomeArquivo, "_CTP.txt", false);
}

void TVURaDOREpson::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                   const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD Finalidade,
                                   TVURaDORTipoContador TipoContador) {
  // Refused before the library is loaded or the port handed over, so the driver's connection stays
  // as it was.
  if (TipoContador == tpcCOO) FalhaDLLEpson(QStringLiteral("Função não suportada pelo modelo de ECF utilizado"));
  int a = 0, b = 0;
  TiposArquivoEpson(Finalidade, a, b);
  DadosMF_MFD(QByteArray::number(ContInicial).rightJustified(4, '0'), QByteArray::number(ContFinal).rightJustified(4, '0'),
              1, 0, a, b, NomeArquivo, "_CTP.txt", true);
}

void TVURaDOREpson::ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) {
  CarregaInterfaceEpson();
  // Removed first so that the final check cannot mistake an older dump for a new one.
  QFile::remove(QFile::decodeName(NomeArquivo));
  ComPortaDLL([&] {
    GravaLog(QStringLiteral("   xEPSON_Obter_Arquivo_Binario_MF"));
    ConfereResultadoEpson(xEPSON_Obter_Arquivo_Binario_MF(DobraBarras(NomeArquivo).constData()),
                          "EPSON_Obter_Arquivo_Binario_MF");
  });
  ConfereArquivoEpson(NomeArquivo, "EPSON_Obter_Arquivo_Binario_MF");
}

void TVURaDOREpson::ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                                           const QByteArray& StrInicial, const QByteArray& StrFinal) {
  CarregaInterfaceEpson();
  QFile::remove(QFile::decodeName(NomeArquivo));
  ComPortaDLL([&] {
    // The total download takes no range, so StrInicial and StrFinal are ignored here.
    if (Tipo == tdmfdTotal) {
      GravaLog(QStringLiteral("   xEPSON_Obter_Arquivo_Binario_MFD"));
      ConfereResultadoEpson(xEPSON_Obter_Arquivo_Binario_MFD(DobraBarras(NomeArquivo).constData()),
                            "EPSON_Obter_Arquivo_Binario_MFD");
    } else {
      GravaLog(QStringLiteral("   xEPSON_Obter_Arquivos_Binarios"));
      // This call writes two files: the fiscal memory goes to MF.bin in the folder of NomeArquivo,
      // the tape memory to NomeArquivo itself. The range type is 0 for dates and 2 otherwise, the
      // same values DadosMF_MFD receives for dates and COO numbers.
      const QByteArray mf = DobraBarras(PastaArquivoEpson(NomeArquivo) + "MF.bin");
      ConfereResultadoEpson(xEPSON_Obter_Arquivos_Binarios(StrInicial.constData(), StrFinal.constData(),
                                                           Tipo == tdmfdData ? 0 : 2, mf.constData(),
                                                           DobraBarras(NomeArquivo).constData()),
                            "EPSON_Obter_Arquivos_Binarios");
    }
  });
  ConfereArquivoEpson(NomeArquivo, "EPSON_Obter_Arquivo_Binario_MFD");
}
