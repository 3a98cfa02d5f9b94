#include "ecf/voza/VOZaAAC.h"

#include "core/UPastaPrograma.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

// The configuration flags of the program, in the file's order.
struct TFlagAAC {
  const char* Nome;
  bool TVURaDORInfoPaf::*Campo;
};
constexpr TFlagAAC kFlagsAAC[] = {
    {"RealizaPreVenda", &TVURaDORInfoPaf::RealizaPreVenda},
    {"RealizaDAVECF", &TVURaDORInfoPaf::RealizaDAVECF},
    {"RealizaDAVNaoFiscal", &TVURaDORInfoPaf::RealizaDAVNaoFiscal},
    {"RealizaDAVOS", &TVURaDORInfoPaf::RealizaDAVOS},
    {"DAVConfAnexoII", &TVURaDORInfoPaf::DAVConfAnexoII},
    {"RealizaLancamentoMesa", &TVURaDORInfoPaf::RealizaLancamentoMesa},
    {"IndiceTecnicoProd", &TVURaDORInfoPaf::IndiceTecnicoProd},
    {"BarSimilarECFRestaurante", &TVURaDORInfoPaf::BarSimilarECFRestaurante},
    {"BarSimilarECFComum", &TVURaDORInfoPaf::BarSimilarECFComum},
    {"BarSimilarBalanca", &TVURaDORInfoPaf::BarSimilarBalanca},
    {"UsaImpressoraNaoFiscal", &TVURaDORInfoPaf::UsaImpressoraNaoFiscal},
    {"DAVDiscrFormula", &TVURaDORInfoPaf::DAVDiscrFormula},
    {"ImpedeVendaVlrZero", &TVURaDORInfoPaf::ImpedeVendaVlrZero},
    {"AcumulaVolumeDiario", &TVURaDORInfoPaf::AcumulaVolumeDiario},
    {"ArmazenaEncerranteIniFinal", &TVURaDORInfoPaf::ArmazenaEncerranteIniFinal},
    {"EmiteContrEncerrAposREDZLEIX", &TVURaDORInfoPaf::EmiteContrEncerrAposREDZLEIX},
    {"IntegradoComBombas", &TVURaDORInfoPaf::IntegradoComBombas},
    {"CriaAbastDivergEncerrante", &TVURaDORInfoPaf::CriaAbastDivergEncerrante},
    {"CadastroPlacaBomba", &TVURaDORInfoPaf::CadastroPlacaBomba},
    {"TransportePassageiro", &TVURaDORInfoPaf::TransportePassageiro},
    {"TotalizaValoresLista", &TVURaDORInfoPaf::TotalizaValoresLista},
    {"TransfPreVenda", &TVURaDORInfoPaf::TransfPreVenda},
    {"TransfDAV", &TVURaDORInfoPaf::TransfDAV},
    {"RecompoeGT", &TVURaDORInfoPaf::RecompoeGT},
    {"RecompoeNumSerie", &TVURaDORInfoPaf::RecompoeNumSerie},
    {"EmitePED", &TVURaDORInfoPaf::EmitePED},
    {"CupomMania", &TVURaDORInfoPaf::CupomMania},
    {"MinasLegal", &TVURaDORInfoPaf::MinasLegal},
    {"NotaLegalDF", &TVURaDORInfoPaf::NotaLegalDF},
    {"ParaibaLegal", &TVURaDORInfoPaf::ParaibaLegal},
    {"TrocoEmCartao", &TVURaDORInfoPaf::TrocoEmCartao},
};

const QString kSecaoSH = QStringLiteral("SH");
const QString kSecaoPAF = QStringLiteral("PAF");
const QString kSecaoECFs = QStringLiteral("ECFs");
const QString kSecaoParams = QStringLiteral("Params");

QString IndiceAAC(const char* prefixo, int i) {
  return QLatin1String(prefixo) + QString::number(i).rightJustified(4, QLatin1Char('0'));
}

double CentavosAAC(double v) { return ArredondarDigito(v, -2); }

QString ValorLogAAC(double v) { return FloatParaTexto(v, FormatoRegional().SeparadorDecimal); }

// The INI text of the in-memory INI file: each section, its lines, a blank line.
class TTextoIniAAC {
 public:
  void Secao(const QString& nome) {
    Fechar();
    fTexto += QLatin1Char('[') + nome + QStringLiteral("]\r\n");
    fAberta = true;
  }
  void Valor(const QString& chave, const QString& valor) { fTexto += chave + QLatin1Char('=') + valor + QStringLiteral("\r\n"); }
  QString Texto() {
    Fechar();
    return fTexto;
  }

 private:
  void Fechar() {
    if (fAberta) fTexto += QStringLiteral("\r\n");
    fAberta = false;
  }
  QString fTexto;
  bool fAberta = false;
};

}  // namespace

TVOZaAAC::TVOZaAAC(QObject* AOwner) : TVOZaComponent(AOwner) {}
TVOZaAAC::~TVOZaAAC() = default;

QString TVOZaAAC::NomeCompletoArquivoAux() const {
  if (NomeArquivoAux.contains(QLatin1Char('/')) || NomeArquivoAux.contains(QLatin1Char('\\'))) return NomeArquivoAux;
  return QDir(PastaDoPrograma()).absoluteFilePath(NomeArquivoAux);
}

QByteArray TVOZaAAC::Chave() const {
  QByteArray chave;
  if (OnGetChave) OnGetChave(chave);
  if (chave.isEmpty())
    throw EVOZaAAC_SemChave(QStringLiteral("Chave não informada ou Evento VOZaAAC.OnGetChave não programado"));
  return chave;
}

void TVOZaAAC::GravaLog(const QString& Texto) const {
  if (ArqLOG.isEmpty()) return;
  const QString linha =
      FormatarDataHoraMascara(QDateTime::currentDateTime(), QStringLiteral("dd/mm hh:nn:ss:zzz"), FormatoRegional()) +
      QStringLiteral(" - ") + Texto;
  GravarLog(ArqLOG, TextoParaAnsi(linha));
}

QByteArray TVOZaAAC::Cifrar(const QByteArray& Texto) const {
  if (!OnCrypt) return CodificarXOR(Texto, Chave());
  QByteArray resposta;
  OnCrypt(Texto, resposta);
  if (resposta.isEmpty()) throw EVOZaAAC_SemResposta(QStringLiteral("Evento VOZaACC.OnCrypt não informou a resposta"));
  return resposta;
}

QByteArray TVOZaAAC::Decifrar(const QByteArray& Texto) const {
  if (!OnDeCrypt) return CodificarXOR(Texto, Chave());
  QByteArray resposta;
  OnDeCrypt(Texto, resposta);
  if (resposta.isEmpty())
    throw EVOZaAAC_SemResposta(QStringLiteral("Evento VOZaACC.OnDeCrypt não informou a resposta"));
  return resposta;
}

bool TVOZaAAC::Iniciar(const QString& Operacao, const TEventoContinua& Antes) const {
  GravaLog(Operacao);
  bool continua = true;
  if (Antes) Antes(continua);
  if (!continua) {
    GravaLog(Operacao + QStringLiteral(" abortado"));
    return false;
  }
  if (NomeArquivoAux.isEmpty())
    throw EVOZaAAC_SemNomeArquivo(QStringLiteral("Nome do Arquivo não Informado em: VOZaAAC.NomeArquivoAux"));
  return true;
}

void TVOZaAAC::AbrirArquivo() {
  if (!Iniciar(QStringLiteral("AbrirArquivo"), OnAntesAbrirArquivo)) return;
  const QString nome = NomeCompletoArquivoAux();
  if (!QFileInfo::exists(nome))
    throw EVOZaAAC_ArqNaoEncontrado(QStringLiteral("Arquivo Auxiliar Criptografado\r\n\"") + NomeArquivoAux +
                                    QStringLiteral("\"\r\nnão encontrado"));

  QDateTime data = QFileInfo(nome).lastModified();
  const QByteArray texto = Decifrar(LerArquivoExterno(nome)).trimmed();
  const qsizetype crc = texto.lastIndexOf("CRC:");
  if (crc >= 0) {
    bool ok = false;
    int valor = QString::fromLatin1(texto.mid(crc + 4, 20)).trimmed().toInt(&ok);
    if (!ok) valor = -999;
    if ((valor & 0xFFFF) != CalcularCRC16(texto.left(crc))) data = QDateTime();
  }
  TIniMemoria ini;
  ini.SetLinhas(QString::fromLatin1(texto).split(QStringLiteral("\r\n")));
  TVURaDORIdentificacaoPAF& id = fsIdentPAF;
  auto ler = [&](const QString& secao, const char* chave) { return ini.LerTexto(secao, QLatin1String(chave)); };
  if (GravarDadosSH) {
    if (ini.SecaoExiste(kSecaoSH)) {
      TVURaDOREmpresa& e = id.Empresa();
      e.SetCNPJ(ler(kSecaoSH, "CNPJ"));
      e.RazaoSocial = ler(kSecaoSH, "Nome");
      e.Cep = ler(kSecaoSH, "Cep");
      e.Cidade = ler(kSecaoSH, "Cidade");
      e.Contato = ler(kSecaoSH, "Contato");
      e.Email = ler(kSecaoSH, "Email");
      e.Endereco = ler(kSecaoSH, "Endereco");
      e.SetIE(ler(kSecaoSH, "IE"));
      e.SetIM(ler(kSecaoSH, "IM"));
      e.Telefone = ler(kSecaoSH, "Telefone");
      e.Uf = ler(kSecaoSH, "Uf");
    } else {
      data = QDateTime();
    }
  }
  const bool temPAF = ini.SecaoExiste(kSecaoPAF);
  if (data.isValid() && GravarDadosPAF) {
    if (temPAF) {
      TVURaDORInfoPaf& p = id.Paf();
      p.Nome = ler(kSecaoPAF, "Nome");
      p.SetVersao(ler(kSecaoPAF, "Versao"));
      p.Linguagem = ler(kSecaoPAF, "Linguagem");
      p.BancoDados = ler(kSecaoPAF, "BancoDados");
      p.SistemaOperacional = ler(kSecaoPAF, "SistemaOperacional");
      id.NumeroLaudo = ler(kSecaoPAF, "NumeroLaudo");
      id.DataLaudo = TextoParaDataHoraDef(ler(kSecaoPAF, "EmissaoLaudo"));
      id.NumeroCredencimento = ler(kSecaoPAF, "NumeroCredencimento");
      id.VersaoER = ler(kSecaoPAF, "VersaoER");
      p.PrincipalExe().SetNome(ler(kSecaoPAF, "NomeExe"));
      p.PrincipalExe().SetMD5(ler(kSecaoPAF, "MD5Exe"));
      p.TipoFuncionamento = TVOZaPAFTipoFuncionamento(std::clamp(ini.LerInteiro(kSecaoPAF, QStringLiteral("TipoFuncionamento")), 0, 2));
      p.TipoDesenvolvimento =
          TVOZaPAFTipoDesenvolvimento(std::clamp(ini.LerInteiro(kSecaoPAF, QStringLiteral("TipoDesenvolvimento")), 0, 2));
      p.IntegracaoPAFECF = TVOZaPAFTipoIntegracao(std::clamp(ini.LerInteiro(kSecaoPAF, QStringLiteral("IntegracaoPAFECF")), 0, 3));
      p.PerfilRequisitos = ler(kSecaoPAF, "PerfilRequisitos");
      p.UFContribuinte = ler(kSecaoPAF, "UFContribuinte");
    } else {
      data = QDateTime();
    }
  }
  if (data.isValid() && GravarConfigApp) {
    if (temPAF) {
      for (const TFlagAAC& f : kFlagsAAC) id.Paf().*f.Campo = ler(kSecaoPAF, f.Nome) == QLatin1String("1");
    } else {
      data = QDateTime();
    }
  }
  fsDtHrArquivo = data;
  if (!data.isValid())
    throw EVOZaAAC_ArquivoInvalido(QStringLiteral("Arquivo: ") + NomeArquivoAux + QStringLiteral(" inválido"));

  id.ArquivoListaAutenticados().SetMD5(ler(kSecaoPAF, "MD5"));
  id.ECFsAutorizados().Clear();
  for (int i = 0; ini.ValorExiste(kSecaoECFs, IndiceAAC("ECF_", i)); ++i)
    id.ECFsAutorizados().New()->SetLinhaDados(ini.LerTexto(kSecaoECFs, IndiceAAC("ECF_", i)));
  fsParams.clear();
  for (int i = 0; ini.ValorExiste(kSecaoParams, IndiceAAC("L_", i)); ++i)
    fsParams << ini.LerTexto(kSecaoParams, IndiceAAC("L_", i));
  if (OnDepoisAbrirArquivo) OnDepoisAbrirArquivo();
}

QByteArray TVOZaAAC::MontarTexto() const {
  const TVURaDORIdentificacaoPAF& id = fsIdentPAF;
  const TVURaDOREmpresa& e = id.Empresa();
  const TVURaDORInfoPaf& p = id.Paf();
  TTextoIniAAC ini;
  if (GravarDadosSH) {
    ini.Secao(kSecaoSH);
    ini.Valor(QStringLiteral("CNPJ"), e.CNPJ());
    ini.Valor(QStringLiteral("Nome"), e.RazaoSocial);
    ini.Valor(QStringLiteral("Cep"), e.Cep);
    ini.Valor(QStringLiteral("Cidade"), e.Cidade);
    ini.Valor(QStringLiteral("Contato"), e.Contato);
    ini.Valor(QStringLiteral("Email"), e.Email);
    ini.Valor(QStringLiteral("Endereco"), e.Endereco);
    ini.Valor(QStringLiteral("IE"), e.IE());
    ini.Valor(QStringLiteral("IM"), e.IM());
    ini.Valor(QStringLiteral("Telefone"), e.Telefone);
    ini.Valor(QStringLiteral("Uf"), e.Uf);
  }
  ini.Secao(kSecaoPAF);
  if (GravarDadosPAF) {
    ini.Valor(QStringLiteral("Nome"), p.Nome);
    ini.Valor(QStringLiteral("Versao"), p.Versao());
    ini.Valor(QStringLiteral("Linguagem"), p.Linguagem);
    ini.Valor(QStringLiteral("BancoDados"), p.BancoDados);
    ini.Valor(QStringLiteral("SistemaOperacional"), p.SistemaOperacional);
    ini.Valor(QStringLiteral("NumeroLaudo"), id.NumeroLaudo);
    ini.Valor(QStringLiteral("EmissaoLaudo"), id.DataLaudo.isValid() ? FormatarData(id.DataLaudo) : QString());
    ini.Valor(QStringLiteral("NumeroCredencimento"), id.NumeroCredencimento);
    ini.Valor(QStringLiteral("VersaoER"), id.VersaoER);
    ini.Valor(QStringLiteral("NomeExe"), p.PrincipalExe().Nome());
    ini.Valor(QStringLiteral("MD5Exe"), p.PrincipalExe().MD5());
    ini.Valor(QStringLiteral("TipoFuncionamento"), QString::number(int(p.TipoFuncionamento)));
    ini.Valor(QStringLiteral("TipoDesenvolvimento"), QString::number(int(p.TipoDesenvolvimento)));
    ini.Valor(QStringLiteral("IntegracaoPAFECF"), QString::number(int(p.IntegracaoPAFECF)));
    ini.Valor(QStringLiteral("PerfilRequisitos"), p.PerfilRequisitos);
    ini.Valor(QStringLiteral("UFContribuinte"), p.UFContribuinte);
  }
  if (GravarConfigApp)
    for (const TFlagAAC& f : kFlagsAAC)
      ini.Valor(QLatin1String(f.Nome), p.*f.Campo ? QStringLiteral("1") : QStringLiteral("0"));
  ini.Valor(QStringLiteral("MD5"), id.ArquivoListaAutenticados().MD5());
  if (id.ECFsAutorizados().Count() > 0) {
    ini.Secao(kSecaoECFs);
    for (int i = 0; i < id.ECFsAutorizados().Count(); ++i)
      ini.Valor(IndiceAAC("ECF_", i), id.ECFsAutorizados().GetObject(i)->LinhaDados());
  }
  if (!fsParams.isEmpty()) {
    ini.Secao(kSecaoParams);
    for (int i = 0; i < fsParams.size(); ++i) ini.Valor(IndiceAAC("L_", i), fsParams[i]);
  }
  if (GravarDadosPAF && GravarDadosSH) {
    ini.Secao(QStringLiteral("CHK"));
    const QString chk =
        e.RazaoSocial + e.CNPJ() + e.IE() + e.IM() + p.Nome + p.Versao() + p.PrincipalExe().MD5();
    ini.Valor(QStringLiteral("CRC16"), QString::number(CalcularCRC16(TextoParaAnsi(chk))));
  }
  const QByteArray texto = TextoParaAnsi(ini.Texto());
  return texto + "CRC:" + QByteArray::number(CalcularCRC16(texto)) + "\r\n";
}

void TVOZaAAC::SalvarArquivo() {
  if (!Iniciar(QStringLiteral("GravarArqRegistro"), OnAntesGravarArquivo)) return;
  const TVURaDOREmpresa& e = fsIdentPAF.Empresa();
  if (GravarDadosSH && (e.RazaoSocial.isEmpty() || e.CNPJ().isEmpty()))
    throw EVOZaAAC_ArquivoInvalido(QStringLiteral("SH_RazaoSocial e/ou SH_CNPJ não informados"));
  if (GravarDadosPAF && (fsIdentPAF.Paf().Nome.isEmpty() || fsIdentPAF.Paf().Versao().isEmpty()))
    throw EVOZaAAC_ArquivoInvalido(QStringLiteral("PAF_Nome e/ou PAF_Versao não informados"));

  const QByteArray cifrado = Cifrar(MontarTexto());
  const QString nome = NomeCompletoArquivoAux();
  if (CriarBAK && QFileInfo::exists(nome)) {
    // The previous file is copied, so that it stays in place when the new one cannot be written.
    const QFileInfo fi(nome);
    const QString bak = fi.dir().absoluteFilePath(fi.completeBaseName() + QStringLiteral(".bak"));
    QFile::remove(bak);
    CopiarArquivo(nome, bak);
  }
  GravarArquivoInteiro(nome, cifrado);
  if (EfetuarFlush) DescarregarBuffersDisco(nome);
  fsDtHrArquivo = QFileInfo(nome).lastModified();
  if (OnDepoisGravarArquivo) OnDepoisGravarArquivo();
}

void TVOZaAAC::VerificaReCarregarArquivo() {
  const QFileInfo fi(NomeCompletoArquivoAux());
  if (ArquivoInvalido() || !fi.exists() || fi.lastModified() != fsDtHrArquivo) AbrirArquivo();
}

TVOZaAACECF* TVOZaAAC::AchaECF(const QString& NumSerie) {
  GravaLog(QStringLiteral("AchaECF( ") + NumSerie + QStringLiteral(" )"));
  VerificaReCarregarArquivo();
  const QString procurado = NumSerie.trimmed();
  TVOZaAACECFs& lista = fsIdentPAF.ECFsAutorizados();
  for (int i = 0; i < lista.Count(); ++i)
    if (lista.GetObject(i)->NumeroSerie.trimmed() == procurado) {
      GravaLog(QStringLiteral("  Ok"));
      return lista.GetObject(i);
    }
  GravaLog(QStringLiteral("  Falha"));
  return nullptr;
}

int TVOZaAAC::AchaIndiceECF(const QString& NumeroSerie) const {
  const TVOZaAACECFs& lista = fsIdentPAF.ECFsAutorizados();
  for (int i = 0; i < lista.Count(); ++i)
    if (lista.GetObject(i)->NumeroSerie == NumeroSerie) return i;
  return -1;
}

int TVOZaAAC::VerificarGTECF(const QString& NumeroSerie, double& ValorGT) {
  GravaLog(QStringLiteral("VerificarGTECF( ") + NumeroSerie + QStringLiteral(", ") + ValorLogAAC(ValorGT) +
           QStringLiteral(" )"));
  TVOZaAACECF* ecf = AchaECF(NumeroSerie);
  if (!ecf) {
    if (fsIdentPAF.Paf().RecompoeNumSerie && VerificarRecomporNumSerie) {
      GravaLog(QStringLiteral("  OnVerificarRecomporNumSerie"));
      int cro = 0, cni = 0;
      VerificarRecomporNumSerie(NumeroSerie, ValorGT, cro, cni);
      if (cro > 0) {
        GravaLog(QStringLiteral("    Recompondo"));
        TVOZaAACECF* novo = fsIdentPAF.ECFsAutorizados().New();
        novo->NumeroSerie = NumeroSerie;
        novo->CRO = cro;
        novo->CNI = cni;
        novo->SetValorGT(ValorGT);
        novo->DtHrAtualizado = QDateTime::currentDateTime();
        SalvarArquivo();
        return 0;
      }
    }
    return -1;
  }
  if (CentavosAAC(ecf->ValorGT()) == CentavosAAC(ValorGT)) return 0;
  const double guardado = ecf->ValorGT();
  ValorGT = guardado;
  if (fsIdentPAF.Paf().RecompoeGT && VerificarRecomporValorGT) {
    GravaLog(QStringLiteral("  OnVerificarRecomporValorGT"));
    double novo = guardado;
    VerificarRecomporValorGT(NumeroSerie, novo);
    if (CentavosAAC(novo) != CentavosAAC(guardado)) {
      GravaLog(QStringLiteral("    Recompondo"));
      AtualizarValorGT(NumeroSerie, novo);
      ValorGT = novo;
      return 0;
    }
  }
  return -2;
}

void TVOZaAAC::AtualizarValorGT(const QString& NumeroSerie, double ValorGT) {
  const QString texto = QStringLiteral("AtualizarGTECF - NumSerie: ") + NumeroSerie;
  GravaLog(texto);
  TVOZaAACECF* ecf = AchaECF(NumeroSerie);
  if (!ecf) {
    GravaLog(texto + QStringLiteral(" - nao encontrado"));
    throw EVOZaAAC_NumSerieNaoEncontrado(QStringLiteral("Erro ao atualivar Valor do G.T.\r\n ECF: ") + NumeroSerie +
                                         QStringLiteral(" não encontrado"));
  }
  if (CentavosAAC(ecf->ValorGT()) == CentavosAAC(ValorGT)) return;
  const QString mascara = QStringLiteral("###,###,##0.00");
  GravaLog(texto + QStringLiteral(" - De:") + FormatarNumeroMascara(ecf->ValorGT(), mascara, FormatoRegional()) +
           QStringLiteral(" Para:") + FormatarNumeroMascara(ValorGT, mascara, FormatoRegional()));
  ecf->SetValorGT(ValorGT);
  ecf->DtHrAtualizado = QDateTime::currentDateTime();
  TVOZaAACECFs& lista = fsIdentPAF.ECFsAutorizados();
  if (!GravarTodosECFs && lista.Count() > 1) {
    auto copia = std::make_unique<TVOZaAACECF>(*ecf);
    lista.Clear();
    lista.Add(std::move(copia));
  }
  SalvarArquivo();
}

void TVOZaAAC::AtualizarMD5(const QString& AMD5) {
  TVURaDORArquivo& lista = fsIdentPAF.ArquivoListaAutenticados();
  GravaLog(QStringLiteral("AtualizarMD5 - De: ") + lista.MD5() + QStringLiteral(" Para: ") + AMD5);
  VerificaReCarregarArquivo();
  if (lista.MD5() == AMD5) return;
  lista.SetMD5(AMD5);
  TVURaDORArquivo& exe = fsIdentPAF.Paf().PrincipalExe();
  if (!exe.Nome().isEmpty()) {
    const TVURaDORArquivos& outros = fsIdentPAF.OutrosArquivos();
    for (int i = 0; i < outros.Count(); ++i)
      if (outros.GetObject(i)->Nome().compare(exe.Nome(), Qt::CaseInsensitive) == 0) {
        exe.SetMD5(outros.GetObject(i)->MD5());
        break;
      }
  }
  SalvarArquivo();
}
