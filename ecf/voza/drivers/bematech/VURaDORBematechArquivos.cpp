// The memory files of Bematech printers, made by the maker's library
// BemaFI32 through the program's binding (ecf/UBemaFI32.h): the MFD mirror,
// the MF and MFD text files by purpose, the binary downloads, the CAT 52,
// SINTEGRA and SPED files.  The library speaks to the printer over the same
// serial port, so the driver lets the port go while it works, and the
// library reads its port from the settings file BemaFI32.ini beside it.
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"

#include "core/UPastaPrograma.h"
#include "devices/VOZaDevice.h"
#include "ecf/UBemaFI32.h"
#include "ecf/voza/VURaDOR.h"
#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QThread>

namespace {

const QString kCRLFBemaArq = QStringLiteral("\r\n");

// Raises the driver's own error type, with the text passed through TextoNativo. Being noreturn, it
// can end a branch without a return after it.
[[noreturn]] void FalhaBemaArq(const QString& Texto) { throw EVURaDORErro(TextoNativo(Texto)); }

// The folder of a file name, with its closing delimiter ("" when none).
QString PastaArquivoBema(const QString& Arquivo) {
  // lastIndexOf gives -1 when a delimiter is absent, so with neither one p is -1 and left(0) is
  // empty. For "/tmp/a/x.txt" p is 6 and left(7) gives "/tmp/a/".
  const int p = int(std::max(Arquivo.lastIndexOf(QLatin1Char('/')), Arquivo.lastIndexOf(QLatin1Char('\\'))));
  return Arquivo.left(p + 1);
}

// The dates go to the library as text, 5 March 2024 as "05/03/2024"; an invalid date becomes an
// empty text. The result is a temporary, so its constData() may be used inside the call expression
// but not kept after it.
QByteArray DataBemaArq(const QDateTime& Data) { return Data.toString(QStringLiteral("dd/MM/yyyy")).toLatin1(); }

// A zero-terminated UTF-16 text for the library's wide arguments.
class TextoLargoBema {
 public:
  // Keeps its own QString, because the pointer handed out below points into it.
  explicit TextoLargoBema(const QString& ATexto) : fTexto(ATexto) {}
  // The pointer lives no longer than this object and its text. Callers therefore hold these
  // objects in named locals until the library call has returned.
  const char16_t* operator()() const { return reinterpret_cast<const char16_t*>(fTexto.utf16()); }

 private:
  QString fTexto;
};

// The library answers 1 for success. Anything else, 0 and the negative codes alike, becomes an
// exception made of the prefix and the described code.
void ResultadoBemaArq(int r, const QString& Prefixo) {
  if (r != 1) FalhaBemaArq(Prefixo + TVURaDORBematech::DescricaoErroDLL(r));
}

// A result of 1 is not enough for the calls that write a report: the file must also exist. This
// depends on ComBibliotecaBema having removed the target beforehand, since a file left by an
// earlier run would pass here too.
void ConfereArquivoBema(const QString& Arquivo, const QString& Funcao) {
  if (!QFile::exists(Arquivo))
    FalhaBemaArq(QStringLiteral("Erro na execução de ") + Funcao + QStringLiteral(".") + kCRLFBemaArq +
                 QStringLiteral("Arquivo: \"") + Arquivo + QStringLiteral("\" não gerado"));
}

// Ends with a line break, so the described code lands on a second line: "Erro ao executar
// Bematech_FI_DownloadMF." and below it "Cod.: -6 - Impressora Desligada ou Desconectada".
QString PrefixoBemaArq(const char* Funcao) {
  return QStringLiteral("Erro ao executar ") + QLatin1String(Funcao) + QStringLiteral(".") + kCRLFBemaArq;
}

// Turns a stored address into a callable pointer of signature F. The compiler cannot check that F
// fits the library's function, so each alias below must match its entry in argument order and
// types, and Campo must already be resolved.
template <class F>
F* FuncaoBema(void* Campo) {
  return reinterpret_cast<F*>(Campo);
}

using TSemArgsBema = int();
using TVersaoBema = int(char*);
using TEspelhoBema = int(const char*, const char*, const char*, const char*, const char*, const char*, const char*);
using TArquivoPathBema = int(int, const char*, const char*, const char*, const char*, const char*, int, const char*,
                             const char*, int);
using TDownloadMFDBema = int(const char*, const char*, const char*, const char*, const char*);
using TUmTextoBema = int(const char*);
using TCAT52Bema = int(const char*, const char*);
using TSintegraBema = int(int, const char16_t*, const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                          const char16_t*, const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                          const char16_t*, const char16_t*, const char16_t*);
using TSpedBema = int(int, const char16_t*, const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                      const char16_t*, const char16_t*, const char16_t*, const char16_t*, const char16_t*);

}  // namespace

QString TVURaDORBematech::DescricaoErroDLL(int Codigo) {
  // Texts are UTF-8 literals, hence fromUtf8 below. Codes must stay unique, because the loop does
  // not stop at a match and would append both texts.
  static const struct {
    int codigo;
    const char* texto;
  } kErrosBemaDLL[] = {
      {0, "Erro de Comunicação !"},
      {-1, "Erro de Execução na Função. Verifique!"},
      {-2, "Parâmetro Inválido !"},
      {-3, "Alíquota não programada !"},
      {-4, "Arquivo BemaFI32.INI não encontrado. Verifique!"},
      {-5, "Erro ao Abrir a Porta de Comunicação"},
      {-6, "Impressora Desligada ou Desconectada"},
      {-7, "Banco Não Cadastrado no Arquivo BemaFI32.ini"},
      {-8, "Erro ao Criar ou Gravar no Arquivo Retorno.txt ou Status.txt"},
      {-18, "Não foi possível abrir arquivo INTPOS.001 !"},
      {-19, "Parâmetro diferentes !"},
      {-20, "Transação cancelada pelo Operador !"},
      {-21, "A Transação não foi aprovada !"},
      {-22, "Não foi possível terminal a Impressão !"},
      {-23, "Não foi possível terminal a Operação !"},
      {-24, "Forma de pagamento não programada."},
      {-25, "Totalizador não fiscal não programado."},
      {-26, "Transação já Efetuada !"},
      {-28, "Não há Informações para serem Impressas !"},
  };
  // The number goes in first, so a code missing from the table still shows: -27 gives just "Cod.:
  // -27", while -2 gives "Cod.: -2 - Parâmetro Inválido !".
  QString r = QStringLiteral("Cod.: ") + QString::number(Codigo);
  for (const auto& e : kErrosBemaDLL)
    if (e.codigo == Codigo) r += QStringLiteral(" - ") + QString::fromUtf8(e.texto);
  return r;
}

// finTDM has no case of its own and takes the default 2, as does any other purpose not listed. A
// new purpose that needs another number has to be added here, or it is silently sent as 2.
int TVURaDORBematech::FinalidadeArquivo(TVURaDORFinalidadeMFD Finalidade) {
  switch (Finalidade) {
    case finMF: return 0;
    case finMFD: return 1;
    case finRZ: return 3;
    case finRFD: return 4;
    default: return 2;
  }
}

QString TVURaDORBematech::ArquivoDLL() const {
  // A configured PathDLL is joined to the file name as it comes, so it has to end with its
  // delimiter; the program folder gets one from PastaComBarra.
  const QString pasta = PathDLL().isEmpty() ? PastaComBarra(PastaDoPrograma()) : PathDLL();
  return pasta + QStringLiteral("libBemaFI32.so");
}

// ---- Library ----

void TVURaDORBematech::DetectaFuncaoDLL(void*& Campo, const char* Funcao) {
  // A resolved field is kept until LiberaDLL clears it, so asking again for the same function
  // costs nothing.
  if (Campo) return;
  const QString caminho = ArquivoDLL();
  // Built up front because it serves two failures: the library that does not load and the function
  // that is not found in it.
  const QString erro =
      QStringLiteral("Erro ao carregar a função:") + QLatin1String(Funcao) + QStringLiteral(" de: ") + caminho;
  // The first function asked for loads the library; the following ones find the same path loaded
  // and go straight to the lookup. A different path makes the binding load again.
  if (BemaFI32Carregada() != caminho) {
    try {
      CarregarBemaFI32De(caminho, erro);
    } catch (const Exception& e) {
      // Rewraps the binding's exception, keeping its message, so that a load failure reaches the
      // caller as a driver error like the others here.
      throw EVURaDORErro(e.Message());
    }
  }
  Campo = EntradaBemaFI32(Funcao);
  if (!Campo) FalhaBemaArq(erro);
}

void TVURaDORBematech::CarregaFuncoesDLL() {
  // The version comes before the other functions, so an old library is refused with a message
  // about updating instead of one about some function it lacks.
  DetectaFuncaoDLL(xBematech_FI_VersaoDll, "Bematech_FI_VersaoDll");
  // Ten blanks and the terminator. The library is not told the size, so the array has to hold its
  // whole version text; the blanks it leaves are trimmed below.
  char buffer[11] = "          ";
  // A version call that does not return 1 skips the comparison, and loading goes on.
  if (FuncaoBema<TVersaoBema>(xBematech_FI_VersaoDll)(buffer) == 1) {
    const QString versao = QString::fromLatin1(buffer).trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const QString minima = QStringLiteral("6.1.1.6");
    if (CompararVersoes(versao, minima, QLatin1Char('.')) < 0)
      FalhaBemaArq(QStringLiteral("A versão de Bemafi32.dll é: ") + versao + kCRLFBemaArq +
                   QStringLiteral("Você deve atualizar para no mímimo: ") + minima);
  }
  // All entries are resolved here, whichever operation is about to run. One that is absent raises
  // before the library opens the port, not halfway through a job.
  DetectaFuncaoDLL(xBematech_FI_ReloadINIFile, "Bematech_FI_ReloadINIFile");
  DetectaFuncaoDLL(xBematech_FI_AbrePortaSerial, "Bematech_FI_AbrePortaSerial");
  DetectaFuncaoDLL(xBematech_FI_FechaPortaSerial, "Bematech_FI_FechaPortaSerial");
  DetectaFuncaoDLL(xBematech_FI_ArquivoMFDPath, "Bematech_FI_ArquivoMFDPath");
  DetectaFuncaoDLL(xBematech_FI_EspelhoMFD, "Bematech_FI_EspelhoMFD");
  DetectaFuncaoDLL(xBematech_FI_GeraRegistrosCAT52MFD, "Bematech_FI_GeraRegistrosCAT52MFD");
  DetectaFuncaoDLL(xBematech_FI_DownloadMFD, "Bematech_FI_DownloadMFD");
  DetectaFuncaoDLL(xBematech_FI_DownloadMF, "Bematech_FI_DownloadMF");
  DetectaFuncaoDLL(xBematech_FI_RelatorioSintegraMFD, "Bematech_FI_RelatorioSintegraMFD");
  DetectaFuncaoDLL(xBematech_FI_GeraRegistrosSpedCompleto, "Bematech_FI_GeraRegistrosSpedCompleto");
}

void TVURaDORBematech::LiberaDLL() {
  // DetectaFuncaoDLL returns at once for a field that is not null. Any new library field must
  // therefore join the list below, or the next operation would call into the unloaded library.
  DescarregarBemaFI32();
  // The binding unloads the library: no address of it may stay behind.
  for (void** f : {&xBematech_FI_VersaoDll, &xBematech_FI_ReloadINIFile, &xBematech_FI_AbrePortaSerial,
                   &xBematech_FI_FechaPortaSerial, &xBematech_FI_EspelhoMFD, &xBematech_FI_ArquivoMFDPath,
                   &xBematech_FI_GeraRegistrosCAT52MFD, &xBematech_FI_DownloadMFD, &xBematech_FI_DownloadMF,
                   &xBematech_FI_RelatorioSintegraMFD, &xBematech_FI_GeraRegistrosSpedCompleto})
    *f = nullptr;
}

// Sets the keys the driver answers for in the section "Sistema". AbrePortaSerialDLL calls it when
// the file exists, or after the library has reported it missing.
void TVURaDORBematech::GravaIniDLL(const QString& Porta, const QString& Pasta) {
  const QString arquivo = PastaArquivoBema(ArquivoDLL()) + QStringLiteral("BemaFI32.ini");
  GravaLog(QStringLiteral("   Verificando arquivo: ") + arquivo + QStringLiteral(", Porta:") + Porta +
           QStringLiteral(", Path:") + Pasta);
  const QString sistema = QStringLiteral("Sistema");
  TArquivoIni ini(arquivo);
  ini.GravarTexto(sistema, QStringLiteral("Porta"), Porta);
  ini.GravarTexto(sistema, QStringLiteral("ControlePorta"), QStringLiteral("1"));
  // With no folder the key is not touched, so a Path already in the file stays.
  if (!Pasta.isEmpty()) ini.GravarTexto(sistema, QStringLiteral("Path"), Pasta);
  // Only the model ecfEscECF gets "1"; a driver without an owner counts as any other model and
  // gets "0".
  ini.GravarTexto(sistema, QStringLiteral("ProtocoloUnico"),
                  Owner() && Owner()->Modelo() == ecfEscECF ? QStringLiteral("1") : QStringLiteral("0"));
  try {
    ini.Salvar();
  } catch (const Exception& e) {
    throw EVURaDORErro(e.Message());
  }
}

// Hands the port over in a fixed order: the driver lets it go, the settings are written, the
// library is loaded, reloads them and opens the port. Opening while the driver is still active
// would have two users on one port.
void TVURaDORBematech::AbrePortaSerialDLL(const QString& Pasta) {
  // Without a device the port name is empty, and it is written to the settings like that.
  const QString porta = Device() ? Device()->Porta() : QString();
  GravaLog(QStringLiteral("   Desativando VURaDOR"));
  Desativar();
  // Leaves the released port 300 ms before the library opens it.
  QThread::msleep(300);
  const QString arquivo = PastaArquivoBema(ArquivoDLL()) + QStringLiteral("BemaFI32.ini");
  // Only an existing file is brought up to date here. A missing one is left to the library, whose
  // answer -4 below leads to its creation.
  if (QFile::exists(arquivo)) GravaIniDLL(porta, Pasta);
  CarregaFuncoesDLL();
  // Makes the library read the settings just written before it opens the port named in them.
  FuncaoBema<TSemArgsBema>(xBematech_FI_ReloadINIFile)();
  GravaLog(QStringLiteral("   xBematech_FI_AbrePortaSerial"));
  int r = FuncaoBema<TSemArgsBema>(xBematech_FI_AbrePortaSerial)();
  // -4 is the code for a settings file not found. The file is written and the opening tried once
  // more; if that gives -4 again, the check below raises, so there is no endless retry.
  if (r == -4) {
    GravaLog(QStringLiteral("      Erro = -4"));
    GravaIniDLL(porta, Pasta);
    GravaLog(QStringLiteral("   xBematech_FI_AbrePortaSerial"));
    r = FuncaoBema<TSemArgsBema>(xBematech_FI_AbrePortaSerial)();
  }
  if (r != 1) FalhaBemaArq(QStringLiteral("Erro em Bematech_FI_AbrePortaSerial") + kCRLFBemaArq + DescricaoErroDLL(r));
}

void TVURaDORBematech::FechaPortaSerialDLL(bool Reativar) {
  GravaLog(QStringLiteral("   xBematech_FI_FechaPortaSerial"));
  // The field is still null when loading failed before reaching this function; there is then no
  // port to close, but the clean-up below still has to run.
  if (xBematech_FI_FechaPortaSerial) FuncaoBema<TSemArgsBema>(xBematech_FI_FechaPortaSerial)();
  // Unloading comes before Ativar, so the library is gone when the driver takes the port again.
  LiberaDLL();
  GravaLog(QStringLiteral("   Ativar VOZa: ") + (Reativar ? QStringLiteral("SIM") : QStringLiteral("NAO")));
  if (Reativar) Ativar();
}

void TVURaDORBematech::ComBibliotecaBema(const QString& Alvo, const QString& Pasta,
                                         const std::function<void()>& Trabalho) {
  // Must be read before AbrePortaSerialDLL, which deactivates the driver. A driver that was
  // inactive at the start stays inactive at the end.
  const bool ativo = Ativo();
  try {
    // A target that does not exist is no error, so the result is not looked at.
    if (!Alvo.isEmpty()) QFile::remove(Alvo);
    AbrePortaSerialDLL(Pasta);
    Trabalho();
  } catch (...) {
    // The operation's own error is the one reported; the printer is taken back all the same.
    try {
      FechaPortaSerialDLL(ativo);
    } catch (const std::exception&) {
    }
    // The inner handler has ended by now, so this rethrows the exception of the operation with its
    // original type.
    throw;
  }
  // Outside the try on purpose of order: after a successful job, a failure to reactivate the
  // driver reaches the caller, and the closing does not run a second time.
  FechaPortaSerialDLL(ativo);
}

// ---- Files ----
// The user number is read while the driver still has the port (once it is
// inactive it reads "1").

void TVURaDORBematech::EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                      const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&) {
  // Qt's file functions need the decoded name, while the library receives the caller's original
  // bytes.
  const QString arquivo = QFile::decodeName(NomeArquivo);
  const QByteArray prop = Prop().toLatin1();
  ComBibliotecaBema(arquivo, PastaArquivoBema(arquivo), [&] {
    // "D" marks a range given by dates. The key texts are temporaries that last until the end of
    // this whole expression, which covers the library call; split into separate statements, their
    // pointers would dangle.
    ResultadoBemaArq(FuncaoBema<TEspelhoBema>(xBematech_FI_EspelhoMFD)(
                         NomeArquivo.constData(), DataBemaArq(DataInicial).constData(),
                         DataBemaArq(DataFinal).constData(), "D", prop.constData(),
                         fsChavePublica.toLatin1().constData(), fsChavePrivada.toLatin1().constData()),
                     PrefixoBemaArq("Bematech_FI_EspelhoMFD"));
    ConfereArquivoBema(arquivo, QStringLiteral("Bematech_FI_EspelhoMFD"));
  });
}

void TVURaDORBematech::EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                                      const TVURaDORTiposDocumento&) {
  const QString arquivo = QFile::decodeName(NomeArquivo);
  const QByteArray prop = Prop().toLatin1();
  ComBibliotecaBema(arquivo, PastaArquivoBema(arquivo), [&] {
    // "C" marks a range of COO numbers, padded to six digits: 123 goes as "000123".
    ResultadoBemaArq(FuncaoBema<TEspelhoBema>(xBematech_FI_EspelhoMFD)(
                         NomeArquivo.constData(), NumeroComZeros(COOInicial, 6).toLatin1().constData(),
                         NumeroComZeros(COOFinal, 6).toLatin1().constData(), "C", prop.constData(),
                         fsChavePublica.toLatin1().constData(), fsChavePrivada.toLatin1().constData()),
                     PrefixoBemaArq("Bematech_FI_EspelhoMFD"));
    ConfereArquivoBema(arquivo, QStringLiteral("Bematech_FI_EspelhoMFD"));
  });
}

void TVURaDORBematech::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                      const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&,
                                      TVURaDORFinalidadeMFD Finalidade) {
  // A SINTEGRA file covers one month: refused before anything is touched.
  if (Finalidade == finSintegra && DataInicial.toString(QStringLiteral("MMyyyy")) != DataFinal.toString(QStringLiteral("MMyyyy")))
    FalhaBemaArq(QStringLiteral("Permitido somente o período de um mês."));
  const QString arquivo = QFile::decodeName(NomeArquivo);
  const QByteArray prop = Prop().toLatin1();
  ComBibliotecaBema(arquivo, PastaArquivoBema(arquivo), [&] {
    // The first five purposes share one library function and differ in the number from
    // FinalidadeArquivo. SINTEGRA and SPED have functions of their own with UTF-16 arguments.
    switch (Finalidade) {
      case finMF:
      case finMFD:
      case finTDM:
      case finRZ:
      case finRFD:
        ResultadoBemaArq(FuncaoBema<TArquivoPathBema>(xBematech_FI_ArquivoMFDPath)(
                             0, NomeArquivo.constData(), DataBemaArq(DataInicial).constData(),
                             DataBemaArq(DataFinal).constData(), "D", prop.constData(), FinalidadeArquivo(Finalidade),
                             fsChavePublica.toLatin1().constData(), fsChavePrivada.toLatin1().constData(), 1),
                         PrefixoBemaArq("xBematech_FI_ArquivoMFDPath"));
        ConfereArquivoBema(arquivo, QStringLiteral("xBematech_FI_ArquivoMFDPath"));
        break;
      case finSintegra: {
        // Month and year of the first date describe the whole period, since a range over two
        // months was refused above.
        const TextoLargoBema nome(arquivo), mes(DataInicial.toString(QStringLiteral("MM"))),
            ano(DataInicial.toString(QStringLiteral("yyyy")));
        // The array keeps the ten texts alive during the call; the pointers from t[i]() would not
        // outlast temporaries created in a separate statement.
        const TextoLargoBema t[] = {TextoLargoBema(QStringLiteral("RAZAOSOCIAL")), TextoLargoBema(QStringLiteral("ENDERECO")),
                                    TextoLargoBema(QStringLiteral("12345")),       TextoLargoBema(QStringLiteral("COMP")),
                                    TextoLargoBema(QStringLiteral("BAIRRO")),      TextoLargoBema(QStringLiteral("CIDADE")),
                                    TextoLargoBema(QStringLiteral("12345678")),    TextoLargoBema(QStringLiteral("12345678")),
                                    TextoLargoBema(QStringLiteral("12345678")),    TextoLargoBema(QStringLiteral("CONTATO"))};
        ResultadoBemaArq(FuncaoBema<TSintegraBema>(xBematech_FI_RelatorioSintegraMFD)(
                             63, nome(), mes(), ano(), t[0](), t[1](), t[2](), t[3](), t[4](), t[5](), t[6](), t[7](),
                             t[8](), t[9]()),
                         PrefixoBemaArq("xBematech_FI_RelatorioSintegraMFD"));
        ConfereArquivoBema(arquivo, QStringLiteral("xBematech_FI_RelatorioSintegraMFD"));
        break;
      }
      case finSPED: {
        // The dates pass through DataBemaArq so that they have the same dd/MM/yyyy form as in the
        // narrow calls, then are widened. Unlike SINTEGRA, the period may span several months.
        const TextoLargoBema nome(arquivo), de(QString::fromLatin1(DataBemaArq(DataInicial))),
            ate(QString::fromLatin1(DataBemaArq(DataFinal)));
        const TextoLargoBema t[] = {TextoLargoBema(QStringLiteral("T")),     TextoLargoBema(QStringLiteral("5102")),
                                    TextoLargoBema(QStringLiteral(" ")),     TextoLargoBema(QStringLiteral("00,00")),
                                    TextoLargoBema(QStringLiteral("00,00")), TextoLargoBema(QStringLiteral("TESTE")),
                                    TextoLargoBema(QStringLiteral("1234567"))};
        ResultadoBemaArq(FuncaoBema<TSpedBema>(xBematech_FI_GeraRegistrosSpedCompleto)(
                             0, nome(), de(), ate(), t[0](), t[1](), t[2](), t[3](), t[4](), t[5](), t[6]()),
                         PrefixoBemaArq("xBematech_FI_GeraRegistrosSpedCompleto"));
        ConfereArquivoBema(arquivo, QStringLiteral("xBematech_FI_GeraRegistrosSpedCompleto"));
        break;
      }
      default:
        // The Paulista invoice files are not made by this printer's library.
        break;
    }
  });
}

void TVURaDORBematech::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                      const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD Finalidade,
                                      TVURaDORTipoContador TipoContador) {
  // The width depends on the counter: CRZ 37 goes as "0037" marked "Z", and any other counter type
  // is treated as COO, "000037" marked "C".
  const int digitos = TipoContador == tpcCRZ ? 4 : 6;
  const QString arquivo = QFile::decodeName(NomeArquivo);
  const QByteArray prop = Prop().toLatin1();
  ComBibliotecaBema(arquivo, PastaArquivoBema(arquivo), [&] {
    // There is no switch on the purpose in this version: every one goes to this function, and
    // those without a number of their own are sent as 2.
    ResultadoBemaArq(FuncaoBema<TArquivoPathBema>(xBematech_FI_ArquivoMFDPath)(
                         0, NomeArquivo.constData(), NumeroComZeros(ContInicial, digitos).toLatin1().constData(),
                         NumeroComZeros(ContFinal, digitos).toLatin1().constData(), TipoContador == tpcCRZ ? "Z" : "C",
                         prop.constData(), FinalidadeArquivo(Finalidade), fsChavePublica.toLatin1().constData(),
                         fsChavePrivada.toLatin1().constData(), 1),
                     PrefixoBemaArq("xBematech_FI_ArquivoMFDPath"));
    ConfereArquivoBema(arquivo, QStringLiteral("xBematech_FI_ArquivoMFDPath"));
  });
}

void TVURaDORBematech::ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                                              const QByteArray& StrInicial, const QByteArray& StrFinal) {
  const QString arquivo = QFile::decodeName(NomeArquivo);
  const QByteArray prop = Prop().toLatin1();
  // "1" selects by date, "2" by COO and "0" is sent for any other type. The two limits are passed
  // on untouched, so the caller must already have them in the form that fits the type.
  const char* tipo = Tipo == tdmfdData ? "1" : Tipo == tdmfdCOO ? "2" : "0";
  ComBibliotecaBema(arquivo, PastaArquivoBema(arquivo), [&] {
    GravaLog(QStringLiteral("   xBematech_FI_DownloadMFD"));
    ResultadoBemaArq(FuncaoBema<TDownloadMFDBema>(xBematech_FI_DownloadMFD)(
                         NomeArquivo.constData(), tipo, StrInicial.constData(), StrFinal.constData(), prop.constData()),
                     PrefixoBemaArq("xBematech_FI_ArquivoMFD"));
  });
}

// Takes neither a range nor a user number, so Prop is not read here. Success rests on the result
// code alone, without a check that the file exists.
void TVURaDORBematech::ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) {
  const QString arquivo = QFile::decodeName(NomeArquivo);
  ComBibliotecaBema(arquivo, PastaArquivoBema(arquivo), [&] {
    GravaLog(QStringLiteral("   xBematech_FI_DownloadMF"));
    ResultadoBemaArq(FuncaoBema<TUmTextoBema>(xBematech_FI_DownloadMF)(NomeArquivo.constData()),
                     PrefixoBemaArq("xBematech_FI_ArquivoMF"));
  });
}

void TVURaDORBematech::PafMF_GerarCAT52(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                        const QString& DirArquivos, QString) {
  // An empty folder stays empty, which makes "download.mfd" a name relative to the current
  // directory; otherwise exactly one closing slash is ensured for a name that lacks it.
  QString pasta = DirArquivos.trimmed();
  if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  const QByteArray mfd = QFile::encodeName(pasta + QStringLiteral("download.mfd"));
  const QByteArray prop = Prop().toLatin1();
  // No target is given, so nothing is removed beforehand. The memory is downloaded once for the
  // whole period, and the loop then makes each day's records from that one file.
  ComBibliotecaBema(QString(), DirArquivos, [&] {
    ResultadoBemaArq(FuncaoBema<TDownloadMFDBema>(xBematech_FI_DownloadMFD)(
                         mfd.constData(), "1", DataBemaArq(DataInicial).constData(),
                         DataBemaArq(DataFinal).constData(), prop.constData()),
                     PrefixoBemaArq("xBematech_FI_DownloadMFD"));
    // Every day of the period, and the first one even when the period is reversed.
    QDate dia = DataInicial.date();
    // From 01/03 to 03/03 the library is called three times. The first failing day raises and ends
    // the loop; what was made for earlier days is not removed.
    do {
      const QByteArray data = dia.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
      const int r = FuncaoBema<TCAT52Bema>(xBematech_FI_GeraRegistrosCAT52MFD)(mfd.constData(), data.constData());
      if (r != 1)
        FalhaBemaArq(PrefixoBemaArq("xBematech_FI_GeraRegistrosCAT52MFD") + DescricaoErroDLL(r) + kCRLFBemaArq +
                     QStringLiteral("Para a data de: \"") + QString::fromLatin1(data) + QLatin1Char('"'));
      dia = dia.addDays(1);
    } while (dia <= DataFinal.date());
  });
}
