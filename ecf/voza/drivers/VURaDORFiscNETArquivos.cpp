// The memory files of FiscNET printers, made by the libraries of their
// makers: the tape mirror, the Ato COTEPE/ICMS 17/04 files and the binary
// dumps.  The library talks to the printer over the same serial port, so the
// driver lets the port go while it works.

#include "ecf/voza/drivers/VURaDORFiscNET.h"

#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/VURaDORBiblioteca.h"
#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>


namespace {

// Texts handed to the libraries: zero-terminated, an empty one as a null pointer.
class TTextoDLL {
 public:
  explicit TTextoDLL(const QString& Texto) : fBytes(QFile::encodeName(Texto)) {}
  explicit TTextoDLL(const QByteArray& Bytes) : fBytes(Bytes) {}
  operator const char*() const { return fBytes.isEmpty() ? nullptr : fBytes.constData(); }

 private:
  QByteArray fBytes;
};

// The folder of a file name, with its closing delimiter ("" when none).
QString PastaDoArquivo(const QString& Arquivo) {
  const int p = int(std::max(Arquivo.lastIndexOf(QLatin1Char('/')), Arquivo.lastIndexOf(QLatin1Char('\\'))));
  return Arquivo.left(p + 1);
}

[[noreturn]] void FalhaDLL(const QString& Texto) { throw EVURaDORErro(TextoNativo(Texto)); }

QString Aspas(const QString& Texto) { return QLatin1Char('"') + Texto + QLatin1Char('"'); }

}  // namespace

QString TVURaDORFiscNET::DescricaoErroDLL(int Codigo) {
  static const char* const kTextos[] = {"Erro ao executar comando EmiteLeituraX.",
                                        "Erro ao executar comando EmiteLeituraMF.",
                                        "Erro ao executar comando EmiteLeituraFitaDetalhe.",
                                        "Comando Inexistente.",
                                        "Erro ao obter dados de impressão.",
                                        "Erro ao acessar o arquivo.",
                                        "Erro ao executar comando.Data inválida.",
                                        "Não existe redução executada na data informada.",
                                        "Modelo não permitido.",
                                        "Comando inválido.",
                                        "Biblioteca não foi encontrada.",
                                        "Sem Sinal de CTS.",
                                        "Nome do arquivo inválido",
                                        "Intervalo de data não permitido",
                                        "Caminho de origem não permitido.",
                                        "Caminho de destino não permitido.",
                                        "Erro Desconhecido."};
  if (Codigo > -1 || Codigo < -17) return {};
  return QString::fromUtf8(kTextos[-Codigo - 1]);
}

TVURaDORFiscNET::TFamiliaDLL TVURaDORFiscNET::FamiliaDLL() const {
  if (!fsMarcaECF.isEmpty() && QStringLiteral("dataregis|termoprinter").contains(fsMarcaECF)) return TFamiliaDLL::Gerador;
  if (fsMarcaECF == QLatin1String("elgin")) return TFamiliaDLL::Elgin;
  return TFamiliaDLL::Leitura;
}

void TVURaDORFiscNET::CarregaFuncoesDLL() {
  const QString pasta = PathDLL();
  switch (FamiliaDLL()) {
    case TFamiliaDLL::Gerador:
      CarregaFuncaoDriver(xGera_AtoCotepe1704_Periodo_MFD, pasta, "DLLG2_Gerador.dll", "Gera_AtoCotepe1704_Periodo_MFD", "FiscNET");
      CarregaFuncaoDriver(xGera_AtoCotepe1704_Periodo_MF, pasta, "DLLG2_Gerador.dll", "Gera_AtoCotepe1704_Periodo_MF", "FiscNET");
      CarregaFuncaoDriver(xGera_PAF, pasta, "DLLG2_Gerador.dll", "Gera_PAF", "FiscNET");
      break;
    case TFamiliaDLL::Elgin:
      CarregaFuncaoDriver(xElgin_AbrePortaSerial, pasta, "Elgin.dll", "Elgin_AbrePortaSerial", "FiscNET");
      CarregaFuncaoDriver(XElgin_FechaPortaSerial, pasta, "Elgin.dll", "Elgin_FechaPortaSerial", "FiscNET");
      CarregaFuncaoDriver(xElgin_DownloadMFD, pasta, "Elgin.dll", "Elgin_DownloadMFD", "FiscNET");
      CarregaFuncaoDriver(xElgin_FormatoDadosMFD, pasta, "Elgin.dll", "Elgin_FormatoDadosMFD", "FiscNET");
      CarregaFuncaoDriver(xElgin_LeMemoriasBinario, pasta, "Elgin.dll", "Elgin_LeMemoriasBinario", "FiscNET");
      CarregaFuncaoDriver(xElgin_GeraArquivoATO17Binario, pasta, "Elgin.dll", "Elgin_GeraArquivoATO17Binario", "FiscNET");
      break;
    case TFamiliaDLL::Leitura:
      CarregaFuncaoDriver(xDLLReadLeMemorias, pasta, "Leitura.dll", "DLLReadLeMemorias", "FiscNET");
      CarregaFuncaoDriver(xDLLATO17GeraArquivo, pasta, "ATO17.dll", "DLLATO17GeraArquivo", "FiscNET");
      break;
  }
}

void TVURaDORFiscNET::AbrePortaSerialDLL(const QString& Porta, const QString& Pasta) {
  if (FamiliaDLL() != TFamiliaDLL::Elgin) return;
  int r = xElgin_AbrePortaSerial();
  if (r == -4 || r == -5) {
    // The library finds the port in its settings file beside the program.
    TArquivoIni ini(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ELGIN.ini")));
    ini.GravarTexto(QStringLiteral("Sistema"), QStringLiteral("Porta"), Porta);
    ini.GravarTexto(QStringLiteral("Sistema"), QStringLiteral("Path"), Pasta);
    ini.GravarTexto(QStringLiteral("Sistema"), QStringLiteral("PathRFD"), Pasta);
    ini.GravarTexto(QStringLiteral("Sistema"), QStringLiteral("Gera_RFD_REDZ"), QStringLiteral("1"));
    ini.Salvar();
    r = xElgin_AbrePortaSerial();
  }
  if (r != 1)
    FalhaDLL(QStringLiteral("Erro: ") + QString::number(r) + QStringLiteral(" ao abrir a Porta com:\r\nElgin_AbrePortaSerial()"));
}

void TVURaDORFiscNET::ComPortaDaBiblioteca(const std::function<void()>& Trabalho) {
  const bool ativo = Ativo();
  if (ativo) Desativar();
  try {
    Trabalho();
  } catch (...) {
    if (ativo) {
      try {
        Ativar();
      } catch (const std::exception&) {
      }
    }
    throw;
  }
  if (ativo) Ativar();
}

QString TVURaDORFiscNET::UsuarioDLL() { return QString::number(TextoParaInteiroDef(UsuarioAtual().trimmed(), 1)); }

// ---- Tape mirror ----

void TVURaDORFiscNET::EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                     const QByteArray& NomeArquivo, const TVURaDORTiposDocumento& Documentos) {
  if (FamiliaDLL() != TFamiliaDLL::Elgin) {
    if (!Owner()) ErroNaoImplementado(QStringLiteral("EspelhoMFD_DLL"));
    Owner()->LeituraMFDSerial(DataInicial, DataFinal, QString::fromLocal8Bit(NomeArquivo), Documentos);
    return;
  }
  const QString formato = QStringLiteral("ddMMyy");
  EspelhoElgin("1", DataInicial.toString(formato), DataFinal.toString(formato), QString(), NomeArquivo);
}

void TVURaDORFiscNET::EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                                     const TVURaDORTiposDocumento& Documentos) {
  if (FamiliaDLL() != TFamiliaDLL::Elgin) {
    if (!Owner()) ErroNaoImplementado(QStringLiteral("EspelhoMFD_DLL"));
    Owner()->LeituraMFDSerial(COOInicial, COOFinal, QString::fromLocal8Bit(NomeArquivo), Documentos);
    return;
  }
  EspelhoElgin("2", NumeroComZeros(COOInicial, 6), NumeroComZeros(COOFinal, 6), UsuarioDLL(), NomeArquivo);
}

void TVURaDORFiscNET::EspelhoElgin(const char* TipoDownload, const QString& Inicio, const QString& Fim,
                                   const QString& Usuario, const QByteArray& NomeArquivo) {
  CarregaFuncoesDLL();
  const QString nome = QString::fromLocal8Bit(NomeArquivo), pasta = PastaDoArquivo(nome), porta = Device()->Porta();
  const TTextoDLL inicio(Inicio), fim(Fim), usuario(Usuario);
  ComPortaDaBiblioteca([&] {
    AbrePortaSerialDLL(porta, pasta);
    const QString temp = pasta + QStringLiteral(".mfd");
    QFile::remove(temp);
    int r = xElgin_DownloadMFD(TTextoDLL(temp), TipoDownload, inicio, fim, usuario);
    if (r != 1) FalhaDLL(QStringLiteral("Erro ao executar Elgin_DownloadMFD.\r\nCod.: ") + QString::number(r));
    if (!QFile::exists(temp))
      FalhaDLL(QStringLiteral("Erro na execução de Elgin_DownloadMFD.\r\nArquivo: ") + Aspas(pasta + QStringLiteral(".mfd")) +
               QStringLiteral(" não gerado"));
    r = xElgin_FormatoDadosMFD(TTextoDLL(temp), TTextoDLL(nome), "0", TipoDownload, inicio, fim, usuario);
    if (r != 1) FalhaDLL(QStringLiteral("Erro ao executar Elgin_FormatoDadosMFD.\r\nCod.: ") + QString::number(r));
    if (!QFile::exists(nome))
      FalhaDLL(QStringLiteral("Erro na execução de Elgin_FormatoDadosMFD.\r\nArquivo: ") + Aspas(nome) +
               QStringLiteral(" não gerado"));
    XElgin_FechaPortaSerial();
    QFile::remove(temp);
  });
}

// ---- Ato COTEPE/ICMS 17/04 files ----

void TVURaDORFiscNET::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                     const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&,
                                     TVURaDORFinalidadeMFD Finalidade) {
  QString nome = QString::fromLocal8Bit(NomeArquivo);
  if (Finalidade == finNFPTDM && nome.mid(PastaDoArquivo(nome).size()).trimmed().isEmpty()) {
    const QString numSerie = NumSerie();
    nome += MontaNomeArqECF(RFDID(), numSerie, DataInicial);
  }
  const QString aaaammdd = QStringLiteral("yyyyMMdd"), ddmmaaaa = QStringLiteral("dd/MM/yyyy");
  ArquivoMFDPorFaixa(DataInicial.toString(aaaammdd), DataFinal.toString(aaaammdd), QFile::encodeName(nome),
                     Finalidade == finNFPTDM ? finTDM : Finalidade, true, DataInicial.toString(ddmmaaaa),
                     DataFinal.toString(ddmmaaaa));
}

void TVURaDORFiscNET::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                     const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD Finalidade,
                                     TVURaDORTipoContador) {
  const QString inicio = NumeroComZeros(ContInicial, 6), fim = NumeroComZeros(ContFinal, 6);
  ArquivoMFDPorFaixa(inicio, fim, NomeArquivo, Finalidade, false, inicio, fim);
}

void TVURaDORFiscNET::ArquivoMFDPorFaixa(const QString& Inicio, const QString& Fim, const QByteArray& NomeArquivo,
                                         TVURaDORFinalidadeMFD Finalidade, bool PorData,
                                         const QString& InicioGerador, const QString& FimGerador) {
  const TFamiliaDLL familia = FamiliaDLL();
  const QString nome = QString::fromLocal8Bit(NomeArquivo), pasta = PastaDoArquivo(nome);
  const QString usuario = familia == TFamiliaDLL::Gerador ? QString() : UsuarioDLL();
  const QString numSerie = familia == TFamiliaDLL::Gerador ? QString() : NumSerie();
  const QString modelo = SubModeloECF(), porta = Device()->Porta();
  const QByteArray tipoGeracao = Finalidade == finMF ? "MF" : Finalidade == finTDM ? "TDM" : "MFD";
  CarregaFuncoesDLL();
  ComPortaDaBiblioteca([&] {
    int r = 0;
    switch (familia) {
      case TFamiliaDLL::Gerador: {
        const QString funcao = PorData ? QStringLiteral("Gera_AtoCotepe1704_Periodo_MFD") : QStringLiteral("Gera_PAF");
        TGeraArquivo* gera = !PorData ? xGera_PAF : Finalidade == finMF ? xGera_AtoCotepe1704_Periodo_MF
                                                                        : xGera_AtoCotepe1704_Periodo_MFD;
        r = gera(TTextoDLL(porta), TTextoDLL(modelo), TTextoDLL(nome), TTextoDLL(InicioGerador), TTextoDLL(FimGerador));
        if (r != 0)
          FalhaDLL(QStringLiteral("Erro ao executar ") + funcao + QStringLiteral(".\r\nCod.: ") + QString::number(r) +
                   QStringLiteral(" - ") + DescricaoErroDLL(r));
        if (!QFile::exists(nome))
          FalhaDLL(QStringLiteral("Erro na execução de ") + funcao +
                   (PorData ? QStringLiteral(".\r\nArquivo: ") : QStringLiteral(".\r\n: ")) + Aspas(nome) +
                   QStringLiteral(" não gerado"));
        break;
      }
      case TFamiliaDLL::Elgin: {
        AbrePortaSerialDLL(porta, pasta);
        const QString bin = pasta + QStringLiteral("Memoria.tdm");
        r = xElgin_LeMemoriasBinario(TTextoDLL(bin), TTextoDLL(numSerie), 1);
        if (r != 1) FalhaDLL(QStringLiteral("Erro ao executar Elgin_LeMemoriasBinario.\r\nCod.: ") + QString::number(r));
        if (!ExistemArquivos(bin))
          FalhaDLL(QStringLiteral("Erro na execução de Elgin_LeMemoriasBinario.\r\nArquivo binário não gerado!"));
        r = xElgin_GeraArquivoATO17Binario(TTextoDLL(bin), TTextoDLL(nome), TTextoDLL(Inicio), TTextoDLL(Fim),
                                           PorData ? 'D' : 'C', TTextoDLL(usuario), TTextoDLL(tipoGeracao));
        if (r != 1)
          FalhaDLL(QStringLiteral("Erro ao executar Elgin_GeraArquivoATO17Binario.\r\nCod.: ") + QString::number(r));
        XElgin_FechaPortaSerial();
        break;
      }
      case TFamiliaDLL::Leitura: {
        const QString bin = pasta + QStringLiteral("VOZa.TDM");
        QFile::remove(nome);
        r = xDLLReadLeMemorias(TTextoDLL(porta), TTextoDLL(bin), TTextoDLL(numSerie), '1');
        if (r != 0)
          FalhaDLL(QStringLiteral("Erro ao executar DLLReadLeMemorias.\r\nCod.: ") + QString::number(r) +
                   QStringLiteral(" - ") + DescricaoErroDLL(r));
        r = xDLLATO17GeraArquivo(TTextoDLL(bin), TTextoDLL(nome), TTextoDLL(Inicio), TTextoDLL(Fim),
                                 PorData ? 'M' : 'C', "1", TTextoDLL(tipoGeracao));
        if (r != 0)
          FalhaDLL(QStringLiteral("Erro ao executar DLLATO17GeraArquivo.\r\nCod.: ") + QString::number(r) +
                   QStringLiteral(" - ") + DescricaoErroDLL(r));
        break;
      }
    }
  });
}

// ---- Binary dumps ----

void TVURaDORFiscNET::ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) {
  ArquivoBinario(true, NomeArquivo, QStringLiteral("000001"), QStringLiteral("999999"));
}

void TVURaDORFiscNET::ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD, const QByteArray& NomeArquivo,
                                             const QByteArray& StrInicial, const QByteArray& StrFinal) {
  ArquivoBinario(false, NomeArquivo, QString::fromLatin1(StrInicial), QString::fromLatin1(StrFinal));
}

void TVURaDORFiscNET::ArquivoBinario(bool Fiscal, const QByteArray& NomeArquivo, const QString& Inicio,
                                     const QString& Fim) {
  const TFamiliaDLL familia = FamiliaDLL();
  const QString nome = QString::fromLocal8Bit(NomeArquivo), pasta = PastaDoArquivo(nome);
  const QString temp = pasta + (Fiscal ? QStringLiteral("VOZaMF.MF") : QStringLiteral("VOZaMFD.MFD"));
  QFile::remove(temp);
  QFile::remove(nome);
  const QString numSerie = familia == TFamiliaDLL::Gerador ? QString() : NumSerie();
  const QString modelo = SubModeloECF(), porta = Device()->Porta();
  CarregaFuncoesDLL();
  auto copia = [&] {
    if (temp.toUpper() != nome.toUpper()) CopiarArquivo(temp, nome);
  };
  try {
    ComPortaDaBiblioteca([&] {
      int r = 0;
      switch (familia) {
        case TFamiliaDLL::Gerador:
          r = xGera_PAF(TTextoDLL(porta), TTextoDLL(modelo), TTextoDLL(temp), TTextoDLL(Inicio), TTextoDLL(Fim));
          if (r != 0)
            FalhaDLL(QStringLiteral("Erro ao executar Gera_PAF.\r\nCod.: ") + QString::number(r) + QStringLiteral(" - ") +
                     DescricaoErroDLL(r));
          if (!QFile::exists(temp))
            FalhaDLL(QStringLiteral("Erro na execução de Gera_PAF.\r\n: ") + Aspas(temp) + QStringLiteral(" não gerado"));
          break;
        case TFamiliaDLL::Elgin:
          AbrePortaSerialDLL(porta, pasta);
          r = xElgin_LeMemoriasBinario(TTextoDLL(temp), TTextoDLL(numSerie), 1);
          if (r != 1) FalhaDLL(QStringLiteral("Erro ao executar Elgin_LeMemoriasBinario.\r\nCod.: ") + QString::number(r));
          if (!ExistemArquivos(temp))
            FalhaDLL(QStringLiteral("Erro na execução de Elgin_LeMemoriasBinario.\r\nArquivo binário não gerado!"));
          XElgin_FechaPortaSerial();
          break;
        case TFamiliaDLL::Leitura:
          r = xDLLReadLeMemorias(TTextoDLL(porta), TTextoDLL(temp), TTextoDLL(numSerie), '1');
          if (r != 0)
            FalhaDLL(QStringLiteral("Erro ao executar DLLReadLeMemorias.\r\nCod.: ") + QString::number(r) +
                     QStringLiteral(" - ") + DescricaoErroDLL(r));
          break;
      }
    });
  } catch (...) {
    copia();
    throw;
  }
  copia();
}
