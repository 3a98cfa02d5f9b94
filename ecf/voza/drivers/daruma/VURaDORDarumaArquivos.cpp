// The memory files of Daruma printers and the promotional bitmap, made by
// the maker's library through the program's binding (devices/uDarumaFrameWork):
// the MFD mirror, the legal text files by purpose, the binary downloads.
// The library is taken only from the folder of libraries (PathDLL), for the
// one operation; it speaks to the printer over the same serial port, so the
// driver lets the port go while the library works and takes it back after.
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"

#include "core/UPastaPrograma.h"
#include "devices/VOZaDevice.h"
#include "devices/uDarumaFrameWork.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/daruma/DarumaCampos.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <optional>

namespace {

const QString kCRLFArqDaruma = QStringLiteral("\r\n");
const QString kBibliotecaArqDaruma = QStringLiteral("DarumaFrameWork.dll");

[[noreturn]] void FalhaArqDaruma(const QString& Texto) { throw EVURaDORErro(TextoNativo(Texto)); }

using TUmArgArqDaruma = int(const char*);
using TDoisArgsArqDaruma = int(const char*, const char*);
using TTresArgsArqDaruma = int(const char*, const char*, const char*);
using TQuatroArgsArqDaruma = int(const char*, const char*, const char*, const char*);
using TSeteArgsArqDaruma = int(const char*, const char*, const char*, const char*, const char*, const char*,
                               const char*);

template <class F>
F* EntradaArqDaruma(void* Campo) {
  return reinterpret_cast<F*>(Campo);
}

QByteArray AnsiArqDaruma(const QString& t) { return TextoParaAnsi(t); }

// The folder of a file name with its closing delimiter ("" when none).
QString PastaArqDaruma(const QString& Arquivo) {
  const int p = int(std::max(Arquivo.lastIndexOf(QLatin1Char('/')), Arquivo.lastIndexOf(QLatin1Char('\\'))));
  return Arquivo.left(p + 1);
}

// The purpose of the legal files by counter and by date ("" for SINTEGRA, SPED and the others).
QString FinalidadeAtoDaruma(TVURaDORFinalidadeMFD Finalidade) {
  switch (Finalidade) {
    case finMF: return QStringLiteral("MF");
    case finMFD: return QStringLiteral("MFD");
    case finTDM: return QStringLiteral("TDM");
    case finNFP: return QStringLiteral("NFP");
    case finNFPTDM: return QStringLiteral("NFPTDM");
    default: return {};
  }
}

bool MesmoArquivoDaruma(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

QString FalhaChamadaArqDaruma(const char* Funcao, int Codigo) {
  return QStringLiteral("Erro ao executar ") + QLatin1String(Funcao) + QStringLiteral(".") + kCRLFArqDaruma +
         QStringLiteral("Cod.: ") + QString::number(Codigo) + QLatin1Char(' ') +
         TVURaDORDaruma::DescricaoRetornoDarumaFrameWork(Codigo);
}

// The library's file taken to the target: a copy written whole, then the library's file removed; nothing
// to do when the library wrote the target itself.
class ArquivoGeradoDaruma {
 public:
  ArquivoGeradoDaruma(QString AGerado, QString ADestino)
      : fGerado(std::move(AGerado)), fDestino(std::move(ADestino)), fOutro(!MesmoArquivoDaruma(fGerado, fDestino)) {
    // A file left by an earlier run would pass for this one's.
    if (fOutro) QFile::remove(fGerado);
  }
  ~ArquivoGeradoDaruma() {
    if (fOutro) QFile::remove(fGerado);
  }
  const QString& Gerado() const { return fGerado; }
  bool Existe() const { return QFile::exists(fGerado); }
  void Entregar() {
    if (!fOutro) return;
    QFile f(fGerado);
    if (!f.open(QIODevice::ReadOnly))
      FalhaArqDaruma(QStringLiteral("Não foi possível ler o arquivo \"") + fGerado + QStringLiteral("\"."));
    const QByteArray dados = f.readAll();
    f.close();
    try {
      GravarArquivoInteiro(fDestino, dados);
    } catch (const Exception& e) {
      throw EVURaDORErro(e.Message());
    }
  }

 private:
  QString fGerado, fDestino;
  bool fOutro;
};

}  // namespace

QString TVURaDORDaruma::DescricaoRetornoDarumaFrameWork(int Codigo) {
  static const struct {
    int codigo;
    const char* texto;
  } kRetornosDaruma[] = {
      {1, "Operação realizada com sucesso."},
      {0, "Erro durante a execução."},
      {-1, "Erro do Método."},
      {-2, "Parâmetro incorreto."},
      {-3, "Alíquota (Situação tributária) não programada."},
      {-4, "Chave do Registry não encontrada."},
      {-5, "Erro ao Abrir a porta de Comunicação."},
      {-6, "Impressora Desligada."},
      {-7, "Erro no Número do Banco."},
      {-8, "Erro ao Gravar as informações no arquivo de Status ou de Retorno de Info."},
      {-9, "Erro ao Fechar a porta de Comunicação."},
      {-10, "O ECF não tem a forma de pagamento e não permite cadastrar esta forma."},
      {-12, "A função executou o comando porém o ECF sinalizou Erro, chame a rStatusUltimoCmdInt_ECF_Daruma para "
            "identificar o Erro."},
      {-24, "Forma de Pagamento não Programada."},
      {-25, "Totalizador nao ECF Não Vinculado não Programado."},
      {-27, "Foi Detectado Erro ou Warning na Impressora."},
      {-28, "Time-Out."},
      {-40, "Tag XML Inválida."},
      {-50, "Problemas ao Criar Chave no Registry."},
      {-51, "Erro ao Gravar LOG."},
      {-52, "Erro ao abrir arquivo."},
      {-53, "Fim de arquivo."},
      {-60, "Erro na tag de formatação DHTML."},
      {-90, "Erro Configurar a Porta de Comunicação."},
      {-99, "Parâmetro inválido ou ponteiro nulo de parâmetro."},
      {-101, "Erro ao LER ou ESCREVER arquivo."},
      {-102, "Erro ao LER ou ESCREVER arquivo."},
      {-103, "Não foram encontradas as DLLs auxiliares (lebin.dll e LeituraMFDBin.dll)"},
      {-104, "Data informada é inferior ao primeiro documento emitido"},
      {-105, "Data informada é maior que a ultima redução Z impressa"},
      {-106, "Nao possui movimento fiscal"},
      {-107, "Porta de comunicação ocupada"},
      {-110, "Indica que o GT foi atualizado no arquivo de registro do PAF"},
      {-112, "O numero de serie ja existe no arquivo do PAF"},
      {-113, "ECF conectado nao cadastrado no arquivo do PAF"},
      {-114, "MFD Danificada"},
      {-115, "Erro ao abrir arquivos .idx/.dat/.mf"},
      {-116, "Intervalo solicitado não é válido"},
      {-117, "Impressora não identificada durante download dos binários"},
      {-118, "Erro ao abrir porta serial"},
      {-119, "Leitura dos binários abortada"},
  };
  for (const auto& k : kRetornosDaruma)
    if (k.codigo == Codigo) return QString::fromUtf8(k.texto);
  return QStringLiteral("Erro desconhecido.");
}

// ---- The library ----

void TVURaDORDaruma::CarregaFuncaoDarumaFrameWork(const char* Nome, void*& Campo) {
  if (Campo) return;
  const QString erro =
      QStringLiteral("Erro ao carregar a função: ") + QLatin1String(Nome) + QStringLiteral(" de: ") + kBibliotecaArqDaruma;
  if (!fsDarumaFrameWorkCarregada) {
    try {
      CarregarDarumaFrameWorkNaPasta(PathDLL(), ArquivoBibliotecaDaruma(), erro);
    } catch (const Exception& e) {
      throw EVURaDORErro(e.Message());
    }
    fsDarumaFrameWorkCarregada = true;
  }
  Campo = EntradaDarumaFrameWork(Nome);
  if (!Campo) FalhaArqDaruma(erro);
}

void TVURaDORDaruma::CarregaFuncoesDarumaFrameWork() {
  CarregaFuncaoDarumaFrameWork("eCarregarBitmapPromocional_ECF_Daruma", xeCarregarBitmapPromocional_ECF_Daruma);
  CarregaFuncaoDarumaFrameWork("eDefinirModoRegistro_Daruma", xeDefinirModoRegistro_Daruma);
  CarregaFuncaoDarumaFrameWork("eDefinirProduto_Daruma", xeDefinirProduto);
  CarregaFuncaoDarumaFrameWork("regAlterarValor_Daruma", xregAlterarValor_Daruma);
  CarregaFuncaoDarumaFrameWork("rGerarEspelhoMFD_ECF_Daruma", xrGerarEspelhoMFD_ECF_Daruma);
  CarregaFuncaoDarumaFrameWork("rGerarRelatorio_ECF_Daruma", xrGerarRelatorio_ECF_Daruma);
  CarregaFuncaoDarumaFrameWork("rGerarRelatorioOffline_ECF_Daruma", xrGerarRelatorioOffline_ECF_Daruma);
  CarregaFuncaoDarumaFrameWork("rEfetuarDownloadMF_ECF_Daruma", xrEfetuarDownloadMF_ECF_Daruma);
  CarregaFuncaoDarumaFrameWork("rEfetuarDownloadMFD_ECF_Daruma", xrEfetuarDownloadMFD_ECF_Daruma);
}

void TVURaDORDaruma::LiberaDarumaFrameWork() {
  if (fsDarumaFrameWorkCarregada) DescarregarDarumaFrameWork();
  fsDarumaFrameWorkCarregada = false;
  for (void** f : {&xeCarregarBitmapPromocional_ECF_Daruma, &xeDefinirModoRegistro_Daruma, &xeDefinirProduto,
                   &xregAlterarValor_Daruma, &xrGerarEspelhoMFD_ECF_Daruma, &xrGerarRelatorio_ECF_Daruma,
                   &xrGerarRelatorioOffline_ECF_Daruma, &xrEfetuarDownloadMF_ECF_Daruma,
                   &xrEfetuarDownloadMFD_ECF_Daruma})
    *f = nullptr;
  QThread::msleep(300);
}

void TVURaDORDaruma::ConfiguraDarumaFrameWork(const QString& APasta) {
  const QString pasta = APasta.trimmed().isEmpty() ? PastaDoPrograma() : APasta.trimmed();
  auto falha = [](int r, const QString& AoChamar, const QString& Chamada) {
    FalhaArqDaruma(QStringLiteral("Erro: ") + QString::number(r) + QLatin1Char(' ') +
                   DescricaoRetornoDarumaFrameWork(r) + kCRLFArqDaruma + AoChamar + kCRLFArqDaruma + Chamada);
  };
  const int modo = EntradaArqDaruma<TUmArgArqDaruma>(xeDefinirModoRegistro_Daruma)("2");
  if (modo != 1) falha(modo, QStringLiteral("ao chamar: "), QStringLiteral("xeDefinirModoRegistro_Daruma( \"2\" )"));
  auto reg = [&](const QString& Chave, const QString& Valor, const QString& AoChamar, const QString& Separador) {
    const int r = EntradaArqDaruma<TDoisArgsArqDaruma>(xregAlterarValor_Daruma)(AnsiArqDaruma(Chave).constData(),
                                                                                 AnsiArqDaruma(Valor).constData());
    if (r != 1)
      falha(r, AoChamar,
            QStringLiteral("xregAlterarValor_Daruma( \"") + Chave + QLatin1Char('"') + Separador + QLatin1Char('"') +
                Valor + QStringLiteral("\" ) "));
  };
  const QString aoChamar = QStringLiteral("ao chamar: "), virgula = QStringLiteral(", ");
  RERUzAvavod* dev = Device();
  reg(QStringLiteral("START\\Produto"), QStringLiteral("ECF"), aoChamar, virgula);
  reg(QStringLiteral("ECF\\ControleAutomatico"), QStringLiteral("1"), aoChamar, virgula);
  reg(QStringLiteral("ECF\\PortaSerial"), dev ? dev->Porta() : QString(), aoChamar, virgula);
  if (Owner() && Owner()->Modelo() == ecfEscECF)
    reg(QStringLiteral("ECF\\SCU\\Habilitar"), QStringLiteral("1"), aoChamar, virgula);
  reg(QStringLiteral("ECF\\Velocidade"), QString::number(dev ? dev->Baud() : 0), aoChamar, virgula);
  reg(QStringLiteral("START\\LocalArquivos"), pasta, QStringLiteral("ao chamar:"), QStringLiteral(",  "));
  reg(QStringLiteral("START\\LocalArquivosRelatorios"), pasta, QStringLiteral("ao chamar:"), virgula);
}

void TVURaDORDaruma::TrabalhoDarumaFrameWork(const QString& Pasta, const std::function<void()>& Chamada) {
  const bool ativo = Ativo();
  auto devolve = [&] {
    LiberaDarumaFrameWork();
    if (ativo && !Ativo()) Ativar();
  };
  try {
    CarregaFuncoesDarumaFrameWork();
    ConfiguraDarumaFrameWork(Pasta);
    if (Ativo()) Desativar();
    Chamada();
  } catch (...) {
    devolve();
    throw;
  }
  devolve();
}

// ---- MFD mirror ----

namespace {

void EspelhoArqDaruma(const QByteArray& NomeArquivo,
                      const std::function<void(const QString&)>& Trabalho) {
  const QString destino = QFile::decodeName(NomeArquivo);
  const QString pasta = PastaArqDaruma(destino);
  ArquivoGeradoDaruma gerado(pasta + QStringLiteral("Espelho_MFD.txt"), destino);
  Trabalho(pasta);
  if (!gerado.Existe())
    FalhaArqDaruma(QStringLiteral("Erro na execução de rGerarEspelhoMFD_ECF_Daruma.") + kCRLFArqDaruma +
                   QStringLiteral("Arquivo: \"Espelho_MFD.txt\" não gerado"));
  gerado.Entregar();
}

}  // namespace

void TVURaDORDaruma::EspelhoMFD_DLL(int COOInicial, int COOFinal, const QByteArray& NomeArquivo,
                                    const TVURaDORTiposDocumento&) {
  EspelhoArqDaruma(NomeArquivo, [&](const QString& Pasta) {
    TrabalhoDarumaFrameWork(Pasta, [&] {
      const int r = EntradaArqDaruma<TTresArgsArqDaruma>(xrGerarEspelhoMFD_ECF_Daruma)(
          "2", darumacampos::N(COOInicial, 6).constData(), darumacampos::N(COOFinal, 6).constData());
      if (r != 1) FalhaArqDaruma(FalhaChamadaArqDaruma("rGerarEspelhoMFD_ECF_Daruma", r));
    });
  });
}

void TVURaDORDaruma::EspelhoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                    const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&) {
  EspelhoArqDaruma(NomeArquivo, [&](const QString& Pasta) {
    TrabalhoDarumaFrameWork(Pasta, [&] {
      const int r = EntradaArqDaruma<TTresArgsArqDaruma>(xrGerarEspelhoMFD_ECF_Daruma)(
          "1", DataInicial.toString(QStringLiteral("ddMMyy")).toLatin1().constData(),
          DataFinal.toString(QStringLiteral("ddMMyy")).toLatin1().constData());
      if (r != 1) FalhaArqDaruma(FalhaChamadaArqDaruma("rGerarEspelhoMFD_ECF_Daruma", r));
    });
  });
}

// ---- Legal text files ----

void TVURaDORDaruma::ArquivoMFD_DLL(int ContInicial, int ContFinal, const QByteArray& NomeArquivo,
                                    const TVURaDORTiposDocumento&, TVURaDORFinalidadeMFD Finalidade,
                                    TVURaDORTipoContador TipoContador) {
  const QString finalidade = FinalidadeAtoDaruma(Finalidade);
  if (Finalidade == finSintegra || Finalidade == finSPED)
    FalhaArqDaruma(QStringLiteral("Finalidades SINTEGRA e SPED somente podem ser utilizadas por DATA DE MOVIMENTO"));
  if (finalidade.isEmpty())
    FalhaArqDaruma(QStringLiteral("Finalidade não reconhecida, finalidades válidas: MF, MFD, TDM, NFP, NFPTDM"));
  QString tipo;
  if (TipoContador == tpcCOO)
    tipo = QStringLiteral("COO");
  else if (TipoContador == tpcCRZ)
    tipo = QStringLiteral("CRZ");
  else
    FalhaArqDaruma(QStringLiteral("Tipo de contador desconhecido, tipos válidos: CRZ, COO"));
  ArquivoTextoDaruma(NomeArquivo, finalidade, tipo, darumacampos::N(ContInicial, 6), darumacampos::N(ContFinal, 6),
                     QStringLiteral("ATO_") + finalidade + QLatin1Char('_') + tipo + QStringLiteral(".TXT"), true);
}

void TVURaDORDaruma::ArquivoMFD_DLL(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                    const QByteArray& NomeArquivo, const TVURaDORTiposDocumento&,
                                    TVURaDORFinalidadeMFD Finalidade) {
  QString finalidade = FinalidadeAtoDaruma(Finalidade), arquivo;
  if (Finalidade == finSintegra) {
    finalidade = QStringLiteral("SINTEGRA");
    arquivo = QStringLiteral("SINTEGRA.TXT");
  } else if (Finalidade == finSPED) {
    finalidade = QStringLiteral("SPED");
    arquivo = QStringLiteral("SPED_DRM.TXT");
  } else if (finalidade.isEmpty()) {
    FalhaArqDaruma(
        QStringLiteral("Finalidade não reconhecida, finalidades válidas: MF, MFD, TDM, NFP, NFPTDM, SINTEGRA, SPED"));
  }
  if (arquivo.isEmpty()) arquivo = QStringLiteral("ATO_") + finalidade + QStringLiteral("_DATA.TXT");
  ArquivoTextoDaruma(NomeArquivo, finalidade, QStringLiteral("DATAM"),
                     DataInicial.toString(QStringLiteral("ddMMyyyy")).toLatin1(),
                     DataFinal.toString(QStringLiteral("ddMMyyyy")).toLatin1(), arquivo,
                     Finalidade != finNFP && Finalidade != finNFPTDM);
}

void TVURaDORDaruma::ArquivoTextoDaruma(const QByteArray& NomeArquivo, const QString& Finalidade,
                                        const QString& Tipo, const QByteArray& Inicial, const QByteArray& Final,
                                        const QString& ArquivoBiblioteca, bool Conferir) {
  const QString destino = QFile::decodeName(NomeArquivo);
  const QString pasta = PastaArqDaruma(destino);
  const bool ativo = Ativo();
  const bool emLinha = ativo || (Owner() && Owner()->Modelo() == ecfEscECF && Owner()->Ativo());
  std::optional<ArquivoGeradoDaruma> gerado;
  if (Conferir) gerado.emplace(pasta + ArquivoBiblioteca, destino);
  const QByteArray fin = AnsiArqDaruma(Finalidade), tipo = AnsiArqDaruma(Tipo);
  int r = 1;
  TrabalhoDarumaFrameWork(pasta, [&] {
    if (emLinha) {
      r = EntradaArqDaruma<TQuatroArgsArqDaruma>(xrGerarRelatorio_ECF_Daruma)(fin.constData(), tipo.constData(),
                                                                             Inicial.constData(), Final.constData());
      if (r != 1) FalhaArqDaruma(FalhaChamadaArqDaruma("xrGerarRelatorio_ECF_Daruma", r));
    } else {
      const QByteArray mf = QFile::encodeName(pasta + QStringLiteral("Daruma.mf"));
      const QByteArray mfd = QFile::encodeName(pasta + QStringLiteral("Daruma.mfd"));
      const QByteArray inf = QFile::encodeName(pasta + QStringLiteral("Daruma.inf"));
      r = EntradaArqDaruma<TSeteArgsArqDaruma>(xrGerarRelatorioOffline_ECF_Daruma)(
          fin.constData(), tipo.constData(), Inicial.constData(), Final.constData(), mf.constData(), mfd.constData(),
          inf.constData());
      if (r != 1) FalhaArqDaruma(FalhaChamadaArqDaruma("rGerarRelatorioOffline_ECF_Daruma", r));
    }
  });
  if (!gerado) return;
  if (!gerado->Existe())
    FalhaArqDaruma(QStringLiteral("Erro na execução de xrGerarRelatorio_ECF_Daruma.") + kCRLFArqDaruma +
                   QStringLiteral("Cod: ") + QString::number(r) + QLatin1Char(' ') +
                   DescricaoRetornoDarumaFrameWork(r) + kCRLFArqDaruma + QStringLiteral("Modo: ") +
                   (ativo ? QStringLiteral("On-Line") : QStringLiteral("Off-Line")) + kCRLFArqDaruma +
                   QStringLiteral("Arquivo: \"") + ArquivoBiblioteca + QStringLiteral("\" não gerado"));
  gerado->Entregar();
}

// ---- Binary downloads ----

void TVURaDORDaruma::ArquivoMFD_Binario_DLL(TVURaDORTipoDownloadMFD Tipo, const QByteArray& NomeArquivo,
                                            const QByteArray& StrInicial, const QByteArray& StrFinal) {
  const QString destino = QFile::decodeName(NomeArquivo);
  const QString pasta = PastaArqDaruma(destino);
  const QByteArray nome = QFile::encodeName(destino.mid(pasta.size()));
  QByteArray tipo = "COO", inicial = StrInicial, final = StrFinal;
  if (Tipo == tdmfdData) tipo = "DATAM";
  if (Tipo == tdmfdTotal) {
    inicial = "000001";
    final = "999999";
  }
  TrabalhoDarumaFrameWork(pasta, [&] {
    QFile::remove(destino);
    GravaLog(QStringLiteral("   xrEfetuarDownloadMFD_ECF_Daruma"));
    const int r = EntradaArqDaruma<TQuatroArgsArqDaruma>(xrEfetuarDownloadMFD_ECF_Daruma)(
        tipo.constData(), inicial.constData(), final.constData(), nome.constData());
    if (r != 1) FalhaArqDaruma(FalhaChamadaArqDaruma("rEfetuarDownloadMFD_ECF_Daruma", r));
  });
}

void TVURaDORDaruma::ArquivoMF_Binario_DLL(const QByteArray& NomeArquivo) {
  const QString destino = QFile::decodeName(NomeArquivo);
  const QString pasta = PastaArqDaruma(destino);
  const QByteArray nome = QFile::encodeName(destino.mid(pasta.size()));
  TrabalhoDarumaFrameWork(pasta, [&] {
    QFile::remove(destino);
    GravaLog(QStringLiteral("   xrEfetuarDownloadMF_ECF_Daruma"));
    const int r = EntradaArqDaruma<TUmArgArqDaruma>(xrEfetuarDownloadMF_ECF_Daruma)(nome.constData());
    if (r != 1) FalhaArqDaruma(FalhaChamadaArqDaruma("rEfetuarDownloadMF_ECF_Daruma", r));
  });
}

// ---- Promotional bitmap ----

void TVURaDORDaruma::ProgramarBitmapPromocional(int AIndice, const QByteArray& APathArquivo,
                                                TVOZaAlinhamento AAlinhamento) {
  if (!MFD()) return;
  if (AIndice > 5) FalhaArqDaruma(QStringLiteral("Posição do Bitmap dever ser um número entre 1 e 5."));
  const QString caminho = QFile::decodeName(APathArquivo);
  if (caminho.trimmed().isEmpty())
    FalhaArqDaruma(QStringLiteral("Caminho para o arquivo de imagem não foi informado."));
  if (!QFile::exists(caminho))
    FalhaArqDaruma(QStringLiteral("Arquivo \"") + caminho + QStringLiteral("\", não foi encontrado."));
  if (!caminho.toUpper().endsWith(QLatin1String(".BMP")))
    FalhaArqDaruma(QStringLiteral("Arquivo \"") + caminho + QStringLiteral("\", deve ser um arquivo do tipo bitmap."));
  const QByteArray posicao = QString::asprintf("%2.2d", AIndice).toLatin1();
  const QByteArray alinhamento = AAlinhamento == TVOZaAlinhamento::alCentro ? "000" : "001";
  TrabalhoDarumaFrameWork(QString(), [&] {
    const int r = EntradaArqDaruma<TTresArgsArqDaruma>(xeCarregarBitmapPromocional_ECF_Daruma)(
        APathArquivo.constData(), posicao.constData(), alinhamento.constData());
    if (r != 1) FalhaArqDaruma(FalhaChamadaArqDaruma("eCarregarBitmapPromocional_ECF_Daruma", r));
  });
}
