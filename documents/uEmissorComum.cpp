/*
 * Gives the emitters their shared steps around sending a note: checking and configuring
 * beforehand, then judging what came back. The checks stop at the first problem by throwing
 * Exception with a text for the user, and they read the global Empresa record, which has to be
 * filled before they run. The later half works on XML texts: it turns two notes into flat field
 * maps to tell how they differ, and it holds a processed note to its protocol, digest and
 * signature. Those functions report through returned texts or lists instead of throwing, and what
 * an empty result means changes from one to the next. Apart from Empresa and the settings, the
 * state shared between calls is the replaceable launcher of the printing program.
 */
#include "documents/uEmissorComum.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uDTL.h"
#include "dfe/VOZaDFeConfiguracoes.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/pcnLeitor.h"
#include "dfe/nfe/pcnNFeIni.h"
#include "dfe/nfe/pcnNFeR.h"
#include "dfe/VOZaMail.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEnviosNFe.h"
#include "shell/UConfig.h"
#include "shell/UConfigNFe.h"
#include "shell/UControleAcesso.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilMarkup.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace EmissorComum {

namespace {

// Built on first use, so a launcher can be set however early. It starts as an empty function,
// which ImprimiuPeloPrograma takes as the order to use QProcess.
TIniciarPrograma& IniciarProgramaComum() {
  static TIniciarPrograma i;
  return i;
}

QVariant ConfigComum(QSqlDatabase conector, const char* grupo, const char* chave, const QVariant& padrao) {
  return GetConfig(QLatin1String(grupo), QLatin1String(chave), padrao, conector);
}

// A missing folder: the check's text and, on its own line, where the
// folder is set (the field of the company's folders on the settings' NF-e
// page; the schemas' folder among the free settings).
void ChecarPastaComum(const QString& pasta, const QString& texto, const char* campo) {
  // Returns silently when the folder exists, so callers can list their folders one after another
  // and the first missing one ends the list.
  if (EmissorArquivo::PastaExiste(pasta)) return;
  // A null campo stands for the schemas' folder, which is set on another page than the company's
  // folders.
  const QString onde = campo ? QString::fromUtf8("Manutenção ▸ Configurações ▸ NF-e/ NFC-e/MDF-e ▸ ") + QLatin1String(campo)
                             : QString::fromUtf8("Manutenção ▸ Configurações Livres ▸ NFe ▸ Pasta de Schemas");
  throw Exception(texto + QStringLiteral("\r") + QString::fromUtf8("A pasta é definida em ") + onde + QLatin1Char('.'));
}

QString PastaSchemasComum(QSqlDatabase conector) { return ConfigNFe::PastaSchemas(conector); }

}  // namespace

void ChecarEmpresa(bool comRegime) {
  // ValidarDocumento answers with the text of what is wrong, so an empty answer means the value
  // passed. The same holds in ChecarCorreio.
  if (!ValidarDocumento(docUF, Empresa.UF).isEmpty())
    throw Exception(QString::fromUtf8("Informe a UF (sigla do estado) do destinatário."));
  if (Empresa.Ambiente < 1 || Empresa.Ambiente > 2) throw Exception(QStringLiteral("Informe o tipo do ambiente."));
  // The regime is looked at only on request; with comRegime false a CRT of 0 goes through.
  if (comRegime && (Empresa.CRT < 1 || Empresa.CRT > 3))
    throw Exception(QString::fromUtf8("Informe o regime tributário."));
}

void ConfigurarCorreio(TVOZaMail& mail, QSqlDatabase conector) {
  const TConfigEmailAcesso email = LerConfigEmailAcesso(conector);
  mail.Host = email.Servidor;
  mail.Port = email.Porta;
  mail.Username = email.Usuario;
  mail.Password = email.Senha;
  mail.From = email.EmailRemetente;
  mail.FromName = email.NomeRemetente;
  mail.SemTLS = email.SemTLS;
}

QString ChecarCorreio(const TVOZaMail& mail, const QString& email) {
  // The address is checked before the server data, so a user with both wrong hears of the address
  // first. Blanks around it are forgiven here, but email itself is not changed: the caller still
  // holds the untrimmed text.
  if (email.trimmed().isEmpty()) return QStringLiteral("Informe o Email.");
  if (!ValidarDocumento(docEmail, email.trimmed()).isEmpty()) return QString::fromUtf8("Email inválido.");
  // A single unset item fails the whole group under one message. A port of 0 or below counts as
  // unset.
  if (mail.Host.isEmpty() || mail.Port <= 0 || mail.Username.isEmpty() || mail.Password.isEmpty() ||
      mail.From.isEmpty() || mail.FromName.isEmpty())
    return QString::fromUtf8("Dados do servidor de email inválido.");
  return QString();
}

void ConfigurarComponente(TConfiguracoes& c, QSqlDatabase conector, bool salvar) {
  // Web services; the tuning keys come from the program's main connection,
  // which is this one in every caller.
  c.WebServices().SetUF(Empresa.UF);
  // Only 1 selects production; every other value falls to homologation, so an unexpected number
  // cannot send real notes. ChecarEmpresa is what refuses values outside 1 and 2.
  c.WebServices().Ambiente = Empresa.Ambiente == 1 ? taProducao : taHomologacao;
  c.WebServices().Visualizar = false;
  c.WebServices().Salvar = false;
  c.WebServices().AjustaAguardaConsultaRet = ConfigComum(conector, "NFe", "AjustarAguardarEmissao", true).toBool();
  c.WebServices().AguardarConsultaRet = ConfigComum(conector, "NFe", "AguardarEmissao", 1000).toUInt();
  c.WebServices().SetTentativas(ConfigComum(conector, "NFe", "TentativaEmissao", 5).toInt());
  c.WebServices().SetIntervaloTentativas(ConfigComum(conector, "NFe", "IntervaloEmissao", 1000).toUInt());
  c.WebServices().SetTimeOut(ConfigComum(conector, "NFe", "TimeOut", 15000).toInt());
  const int ssl = ConfigComum(conector, "NFe", "SSLType", 5).toInt();
  // The stored number is cast to an enum, so it is first held to the range LT_all to LT_SSHv2. A
  // number outside it becomes LT_TLSv1_2.
  c.WebServices().SetSSLType(TSSLType(ssl >= LT_all && ssl <= LT_SSHv2 ? ssl : LT_TLSv1_2));

  // Files: the document store.
  c.Arquivos().Salvar = false;
  c.Arquivos().SetSepararPorMes(true);
  c.Arquivos().AdicionarLiteral = false;
  c.Arquivos().SepararPorCNPJ = true;
  c.Arquivos().SepararPorModelo = true;
  c.Arquivos().SetPathSalvar(Empresa.Retorno);
  c.Arquivos().SetPathSchemas(PastaSchemasComum(conector));

  // General.
  c.Geral().ExibirErroSchema = true;
  c.Geral().RetirarAcentos = true;
  c.Geral().SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
  // The setting counts from 1 and the enum from 0. The text "1" gives 0, the first kind of
  // emission; "0" or a text that is no number gives -1, which the range test on the next line also
  // turns into 0.
  const int forma = ConfigComum(conector, "InfoGeral", "tpEmissao", QStringLiteral("1")).toInt() - 1;
  c.Geral().FormaEmissao = TpcnTipoEmissao(forma >= 0 && forma <= int(teOffLine) ? forma : 0);
  // Of the three Salvar flags set in this function, this is the one that follows the caller; those
  // of the web services and of the files stay off.
  c.Geral().Salvar = salvar;

  // The authorities the shop names, beside the system's and ICP-Brasil's.
  if (TDFeSSL* ssl = c.SSL()) ssl->SetArquivoCAServidor(ConfigNFe::ArquivoCA(conector));

  // Certificate.
  switch (ConfigNFe::TipoCertificado(conector)) {
    // Certificate from a PFX file. The serial number is cleared because the component may have
    // been configured for the Windows store before, and each of the two kinds must leave nothing
    // of the other behind.
    case 0:
      c.Geral().SetSSLLib(libOpenSSL);
      c.Certificados().SetArquivoPFX(ConfigComum(conector, "NFe", "CaminhoCertificado", QString()).toString());
      c.Certificados().SetSenha(ConfigNFe::SenhaCertificado(conector).toUtf8());
      c.Certificados().SetNumeroSerie(QString());
      break;
    // Certificate from the Windows store, picked by serial number. Availability is tested before
    // anything of the certificate is touched, so the exception leaves the previous certificate
    // settings in place, though the web service, file and general options above are already
    // changed.
    case 1:
      if (!ConfigNFe::RepositorioWindowsDisponivel()) throw Exception(ConfigNFe::MensagemRepositorioWindows());
      c.Geral().SetSSLLib(libWinCrypt);
      if (ConfigComum(conector, "NFe", "httpIndy", false).toBool()) c.Geral().SetSSLHttpLib(httpIndy);
      c.Certificados().SetArquivoPFX(QString());
      c.Certificados().SetSenha(QByteArray());
      c.Certificados().SetNumeroSerie(ConfigComum(conector, "NFe", "numeroSerieCertificado", QString()).toString());
      break;
    // Another kind leaves the component's library and certificate as they were.
    default: break;
  }
}

// Hands back the launcher that was in force, so a caller can put it back afterwards. Passing an
// empty function returns to QProcess::startDetached.
TIniciarPrograma DefinirIniciarPrograma(TIniciarPrograma iniciar) {
  return std::exchange(IniciarProgramaComum(), std::move(iniciar));
}

bool ImprimiuPeloPrograma(const QString& arquivoAtual, const QString& quem) {
  TConfigIni* ini = TConfigIni::GetInstance();
  // The answer depends on this setting alone. Once it is on, the function returns true even when
  // the program or the file is missing or the start fails, so the caller does not print by its own
  // means as well.
  if (!ini->NFE().UsarUniDANFE()) return false;
  const QString programa = ini->NFE().CaminhoUniDANFE();
  if (QFileInfo(programa).isFile() && !arquivoAtual.isEmpty() && QFileInfo(arquivoAtual).isFile()) {
    // An argument vector: the path reaches the program as one argument,
    // never through a shell.
    const QStringList argumentos{QStringLiteral("a=") + arquivoAtual};
    const TIniciarPrograma& iniciar = IniciarProgramaComum();
    const bool iniciado = iniciar ? iniciar(programa, argumentos) : QProcess::startDetached(programa, argumentos);
    // A failed start goes to the error log with quem in front and is not raised, as printing is
    // not to interrupt the caller.
    if (!iniciado) GravarLogErro(quem + QString::fromUtf8(": não foi possível iniciar ") + programa);
  }
  return true;
}

void ChecarPastasWebService(QSqlDatabase conector, const TTextosPastas& textos) {
  ChecarPastaComum(Empresa.Enviadas, textos.enviadas, "Enviadas");
  ChecarPastaComum(Empresa.Retorno, QStringLiteral("Informe a pasta de retorno."), "Retorno");
  ChecarPastaComum(PastaSchemasComum(conector), textos.schemas, nullptr);
  // The certificate comes after the folders. For a file, only that a path is configured is tested;
  // for the Windows store, first that the store can be used here and then that a serial number is
  // configured. ConfigurarComponente reads the same settings.
  const int tipo = ConfigNFe::TipoCertificado(conector);
  if (tipo == 1 && !ConfigNFe::RepositorioWindowsDisponivel()) throw Exception(ConfigNFe::MensagemRepositorioWindows());
  if (tipo == 0 && ConfigComum(conector, "NFe", "CaminhoCertificado", QString()).toString().isEmpty())
    throw Exception(textos.certificadoCaminho);
  if (tipo == 1 && ConfigComum(conector, "NFe", "numeroSerieCertificado", QString()).toString().isEmpty())
    throw Exception(textos.certificadoSerie);
}

// Each check throws on its own, so a user with several folders missing is told of one per attempt,
// in this order.
void ChecarPastasUniNFe(QSqlDatabase conector, const TTextosPastas& textos) {
  ChecarPastaComum(Empresa.Enviar, QStringLiteral("Informe a pasta de envio do UniNFe."), "Enviar");
  ChecarPastaComum(Empresa.Enviadas, textos.enviadas, "Enviadas");
  ChecarPastaComum(Empresa.Recusadas, QStringLiteral("Informe a pasta de erro do UniNFe."), "Recusadas");
  ChecarPastaComum(Empresa.Retorno, QStringLiteral("Informe a pasta de retorno do UniNFe."), "Retorno");
  ChecarPastaComum(Empresa.Aguardando, QStringLiteral("Informe a pasta de aguardando do UniNFe."), "Aguardando");
  ChecarPastaComum(PastaSchemasComum(conector), textos.schemas, nullptr);
}

void ChecarPastasMonitor(QSqlDatabase conector, const TTextosPastas& textos) {
  ChecarPastaComum(Empresa.Enviar, QStringLiteral("Informe a pasta de envio do Monitor."), "Enviar");
  ChecarPastaComum(Empresa.Enviadas, textos.enviadas, "Enviadas");
  ChecarPastaComum(Empresa.Retorno, QStringLiteral("Informe a pasta de retorno do Monitor."), "Retorno");
  ChecarPastaComum(Empresa.Aguardando, QString::fromUtf8("Informe a pasta de XML temporária do Monitor."), "Aguardando");
  ChecarPastaComum(PastaSchemasComum(conector), textos.schemas, nullptr);
}

// A setting that is no number becomes 0 and reaches criar like any other value, so criar has to
// deal with numbers it does not know.
int EmissorConfigurado(QSqlDatabase conector) { return ConfigComum(conector, "NFe", "EmissorNFe", 1).toInt(); }

// Thrown from inside criar, this is caught by Escolher, which puts its prefix in front; the
// message therefore starts in lower case.
void EmissorInvalido(int emissor) {
  throw Exception(QString::fromUtf8("emissor de NF-e inválido (%1) em Manutenção >> Configurações >> NF-e.").arg(emissor));
}

// The new exception keeps the message but not the type of the old one, so code above Escolher
// cannot tell causes apart by type. The prefix has to bring its own separator.
void RelancarComPrefixo(const QString& prefixo, const std::exception& e) { throw Exception(prefixo + MensagemDe(e)); }

// Keeps a reference, so geral must outlive the guard. The destructor sets the flag to true without
// having stored the earlier value.
TDigestDesligado::TDigestDesligado(TGeralConf& geral) : fGeral(geral) { fGeral.ValidarDigest = false; }
TDigestDesligado::~TDigestDesligado() { fGeral.ValidarDigest = true; }

TReturnInteger FalhaInteira(const QString& mensagem) {
  TReturnInteger r;
  r.Value = -1;
  r.Mensage = mensagem;
  return r;
}

TReturnInteger ResultadoEvento(int cStat, const QString& xMotivo, bool aceita155) {
  TReturnInteger r;
  r.Value = cStat;
  r.Mensage = xMotivo;
  // For example, 135 is no error in either case, while 155 is an error with aceita155 false and
  // none with it true. Value holds the cStat in both outcomes, so callers have to look at
  // HasError.
  r.HasError = cStat != 135 && !(aceita155 && cStat == 155);
  return r;
}

namespace {

// The %1 follows "nela" without a blank, so its argument brings its own: " (field, field)".
const QString kAvisoOutroDocumento = QStringLiteral(
    "A SEFAZ autorizou esta nota com o documento enviado antes sem resposta, e foi esse documento que ficou "
    "guardado. O que foi alterado na nota depois daquele envio não está nela%1: para corrigir, emita uma carta de "
    "correção ou cancele a nota e emita outra.");

// The fields of a note's text as the INI form names them ("Emitente/xLgr"),
// read by the program's own reader; empty when the text is no note.
QMap<QString, QString> CamposDaNota(const QString& xml) {
  // The note goes from XML to the TNFe object to INI text and only then into the map. Both sides
  // of a comparison pass through the same reader and writer, so differences of whitespace or
  // serialisation in the XML disappear. Text that cannot be read gives an empty map, never an
  // exception from the reader.
  QMap<QString, QString> campos;
  TNFe nfe;
  TNFeR leitor(nfe);
  QString texto = RemoverDeclaracaoXML(xml);
  texto.remove(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""));
  leitor.Leitor.Arquivo = texto;
  QString ini;
  try {
    if (!leitor.LerXml()) return campos;
    ini = GerarIniNFe(nfe);
  } catch (const std::exception&) {
    return campos;
  }
  QString secao;
  for (const QString& linha : ini.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
      secao = linha.mid(1, linha.size() - 2);
      continue;
    }
    // Only the first equals sign divides name from value, so "xObs=a=b" under [Dados] is stored as
    // "Dados/xObs" with the value "a=b". A line without a name is skipped, and a name repeated
    // within a section keeps its last value.
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (igual > 0) campos.insert(secao + QLatin1Char('/') + linha.left(igual), linha.mid(igual + 1));
  }
  return campos;
}

// What no buyer or book reads of a note: the moment its text was built
// (the contingency's entry), the program's version, the random code of the
// key and the identifier made of it, and what the authority and the
// signature add.
bool CampoDaMontagem(const QString& campo) {
  // The contingency's own fields (its kind, moment and reason) are how the
  // note went, not what it says: no buyer or book reads them and no
  // correction letter changes them.
  static const QStringList campos{QStringLiteral("identificacao/codigo"), QStringLiteral("identificacao/verproc"),
                                  QStringLiteral("identificacao/dhcont"), QStringLiteral("identificacao/tpemis"),
                                  QStringLiteral("identificacao/xjust"),  QStringLiteral("infnfe/id"),
                                  QStringLiteral("infnfe/versao")};
  const QString secao = campo.section(QLatin1Char('/'), 0, 0).toLower();
  // The listed names must match whole, whereas the sections match by their beginning, so a
  // numbered or longer section name is covered too. Everything is compared in lower case, so the
  // spelling used by the INI writer does not matter.
  return campos.contains(campo.toLower()) || secao.startsWith(QLatin1String("procnfe")) ||
         secao.startsWith(QLatin1String("signature")) || secao.startsWith(QLatin1String("infnfesupl"));
}

// The emission and exit moments count by their day: the day is what the
// books and the buyer read; the time of day is when the text was built.
bool CampoPeloDia(const QString& campo) {
  const QString c = campo.toLower();
  return c == QLatin1String("identificacao/demi") || c == QLatin1String("identificacao/dsaient");
}

// What the signature and the authority add to a note, and the part outside
// its signed element that the signing makes (the NFC-e's QR code).
bool CampoForaDaNota(const QString& campo) {
  const QString secao = campo.section(QLatin1Char('/'), 0, 0).toLower();
  return secao.startsWith(QLatin1String("procnfe")) || secao.startsWith(QLatin1String("signature")) ||
         secao.startsWith(QLatin1String("infnfesupl"));
}

// The fields of two notes' texts whose values differ, those ignorar names
// left out and those pelo dia compared by their day.
QStringList Diferentes(const QString& xmlA, const QString& xmlB, bool (*ignorar)(const QString&), bool peloDia) {
  // Walks the fields of both notes, so one present on a single side is compared as well. A missing
  // field reads as an empty text and therefore equals an empty one.
  const QMap<QString, QString> a = CamposDaNota(xmlA);
  const QMap<QString, QString> b = CamposDaNota(xmlB);
  // An unreadable text gives the same empty list as two equal notes. Callers that need to tell
  // these apart must test for it, as CamposDaCopia does.
  if (a.isEmpty() || b.isEmpty()) return {};
  QStringList nomes = a.keys();
  for (const QString& k : b.keys())
    if (!a.contains(k)) nomes << k;
  QStringList diferentes;
  for (const QString& k : nomes) {
    if (ignorar(k)) continue;
    QString va = a.value(k), vb = b.value(k);
    if (peloDia && CampoPeloDia(k)) {
      // Ten characters hold a full day, whether written dd/mm/yyyy or yyyy-mm-dd, and cut off the
      // time.
      va = va.left(10);
      vb = vb.left(10);
    }
    if (va != vb) diferentes << k;
  }
  return diferentes;
}

}  // namespace

QStringList CamposDiferentes(const QString& xmlAutorizado, const QString& xmlAtual) {
  return Diferentes(xmlAutorizado, xmlAtual, &CampoDaMontagem, true);
}

QStringList CamposDaCopia(const QString& copia, const QString& enviado) {
  // Stricter than CamposDiferentes: the full emission time, the random code and the kind of
  // emission count here, because a copy has to be the very note that was sent and not a later
  // build of it.
  const QStringList campos = Diferentes(copia, enviado, &CampoForaDaNota, false);
  // A text the reader cannot take as a note is no copy of it.
  if (campos.isEmpty() && (CamposDaNota(copia).isEmpty() || CamposDaNota(enviado).isEmpty()))
    return {QStringLiteral("NFe")};
  return campos;
}

QString AvisoDeOutroTexto(const QString& xmlAutorizado, const QString& xmlAtual) {
  if (xmlAtual.isEmpty() || xmlAutorizado.isEmpty()) return QString();
  const QString da = TEnviosNFe::Digest(xmlAutorizado);
  // Equal digests settle the matter without parsing either note. An empty digest proves nothing,
  // so it goes on to the comparison by fields.
  if (!da.isEmpty() && da.compare(TEnviosNFe::Digest(xmlAtual), Qt::CaseInsensitive) == 0) return QString();
  const QStringList campos = CamposDiferentes(xmlAutorizado, xmlAtual);
  // Also the way out when one of the texts could not be read as a note: no notice is given then.
  if (campos.isEmpty()) return QString();
  return kAvisoOutroDocumento.arg(QStringLiteral(" (") + campos.join(QStringLiteral(", ")) + QLatin1Char(')'));
}

bool ConsultaSemSituacao(int cStat) { return cStat == 656 || cStat == 613; }

QString SituacaoSemAutorizacao(const QString& chave, int cStat, const QString& motivo) {
  // An answer that tells nothing of the key must not read as a situation of the note, so it gets
  // its own text. In both texts motivo is filled in last, so a percent sign in the authority's
  // words is not taken for a place still to be filled.
  if (ConsultaSemSituacao(cStat))
    return QStringLiteral("A SEFAZ não disse o que tem da chave %1, enviada antes sem resposta (%2 - %3). A nota "
                          "continua pendente e nada foi enviado de novo: espere uma hora, como a SEFAZ pede, e tente "
                          "outra vez.")
        .arg(chave)
        .arg(cStat)
        .arg(motivo.trimmed());
  return QStringLiteral("A chave %1, enviada antes sem resposta, está na SEFAZ com a situação %2 - %3. Nada foi "
                        "enviado de novo.")
      .arg(chave)
      .arg(cStat)
      .arg(motivo.trimmed());
}

// The opening is sought with its xmlns right behind the name, so an NFe element without a
// namespace, or with another attribute first, is not found. The closing tag is sought from the
// opening onwards. With the opening at 40 and "</NFe>" at 940, 906 characters are taken, the six
// of the closing tag included.
QString ElementoNFe(const QString& texto) {
  const TBuscaMascarada busca(texto);
  const QString abre = QStringLiteral("<NFe xmlns");
  const QString fecha = QStringLiteral("</NFe>");
  const qsizetype inicio = busca.Posicao(abre);
  const qsizetype fim = inicio < 0 ? -1 : busca.Posicao(fecha, inicio);
  return fim < 0 ? QString() : texto.mid(inicio, fim + fecha.size() - inicio);
}

namespace {

// The note with its KeyInfo holding the signer's certificate alone, as the
// authority's schema has it (one certificate): a program that writes the
// chain above the signer in its copy leaves there certificates the note the
// authority holds cannot carry.  KeyInfo lies outside what is signed, so
// the signature stands; a KeyInfo of one certificate is left as written.
QString SoOCertificadoDoAssinante(const QString& nfe, const QString& derBase64) {
  // The backreference makes the closing tag carry the same prefix as the opening one, so both
  // "X509Data" and "ds:X509Data" are matched. The dot has to match line breaks too, as base64 is
  // often wrapped.
  static const QRegularExpression dados(QStringLiteral("<((?:[\\w.-]+:)?)X509Data\\b[^>]*>(.*?)</\\1X509Data>"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression certificado(
      QStringLiteral("<((?:[\\w.-]+:)?)X509Certificate\\b[^>]*>(.*?)</\\1X509Certificate>"),
      QRegularExpression::DotMatchesEverythingOption);
  QRegularExpressionMatch bloco;
  // Runs to the end on purpose: the last X509Data block of the text is the one kept.
  for (QRegularExpressionMatchIterator it = dados.globalMatch(nfe); it.hasNext();) bloco = it.next();
  if (!bloco.hasMatch()) return nfe;
  QStringList certificados;
  QString doAssinante;
  for (QRegularExpressionMatchIterator it = certificado.globalMatch(bloco.captured(2)); it.hasNext();) {
    const QRegularExpressionMatch c = it.next();
    certificados << c.captured(0);
    QString conteudo = c.captured(2);
    // Wrapped base64 would never equal the unbroken text it is compared with, so all whitespace
    // goes first. The element kept in doAssinante is still the one as written.
    conteudo.remove(QRegularExpression(QStringLiteral("\\s")));
    if (conteudo == derBase64) doAssinante = c.captured(0);
  }
  // With a single certificate, or when none is the signer's, the note is returned unchanged;
  // certificates are never dropped without the signer's being there to stay.
  if (certificados.size() < 2 || doAssinante.isEmpty()) return nfe;
  QString resultado = nfe;
  // Replaces what stands between the X509Data tags, so the tags themselves and the rest of the
  // note stay character for character.
  return resultado.replace(bloco.capturedStart(2), bloco.capturedLength(2), doAssinante);
}

}  // namespace

QString NotaAssinada(const QString& texto, const QString& chave, const QString& digest, TDFeSSL& ssl, QString& erro,
                     bool* assinanteRecusado) {
  // Reset at once, so the early returns below cannot leave the caller with the flag of a previous
  // call.
  if (assinanteRecusado) *assinanteRecusado = false;
  const QString nfe = ElementoNFe(texto);
  // The closing quote is part of what is sought, so the Id must end where the key ends.
  if (nfe.isEmpty() || !nfe.contains(QStringLiteral("Id=\"NFe") + chave + QLatin1Char('"'))) {
    erro = QStringLiteral("não traz a nota da chave");
    return QString();
  }
  if (!nfe.contains(QStringLiteral("<Signature"))) {
    erro = QStringLiteral("a nota não está assinada");
    return QString();
  }
  // An empty digest is refused and not skipped: without one nothing ties this text to what the
  // authority received.
  if (digest.trimmed().isEmpty() || TEnviosNFe::Digest(nfe).compare(digest.trimmed(), Qt::CaseInsensitive) != 0) {
    erro = QStringLiteral("o DigestValue da nota não é o do protocolo");
    return QString();
  }
  // Signed by the company that emits under the key (its CNPJ is in it).
  QString falha;
  bool recusado = false;
  // The access key starts with two digits of the state and four of year and month, so the 14
  // digits of the CNPJ start at position 6.
  if (!ssl.VerificarAssinaturaDaEmpresa(nfe, chave.mid(6, 14), falha, QStringLiteral("infNFe"), &recusado)) {
    // A refused signer has its own explanation in falha; only other failures get the words about
    // the signature not verifying.
    erro = recusado ? falha : QStringLiteral("a assinatura não confere: ") + falha;
    if (assinanteRecusado) *assinanteRecusado = recusado;
    return QString();
  }
  // The extra certificates go last, after every check has run on the note as it came. The text
  // returned can therefore differ from the one in texto.
  return SoOCertificadoDoAssinante(nfe, ssl.DadosAssinante().DERBase64);
}

QString FalhaDoProcessado(const QString& processada, const QString& chave, TDFeSSL& ssl, const QString& digestEnviado) {
  TLeitor leitor;
  leitor.Arquivo = processada;
  // Three things are tied together here: the protocol must name the key, the note must carry it in
  // its Id, and the digest must be the same in both. Without a protocol there is nothing to
  // compare.
  if (leitor.rExtrai(1, QStringLiteral("protNFe")).isEmpty()) return QStringLiteral("não traz o protocolo");
  if (leitor.rCampo(tcStr, QStringLiteral("chNFe")).toString() != chave)
    return QStringLiteral("o protocolo é de outra chave");
  if (!TVOZaNFe::CstatConfirmada(leitor.rCampo(tcStr, QStringLiteral("cStat")).toString().toInt()))
    return QStringLiteral("o protocolo não autoriza a nota");
  const QString digVal = leitor.rCampo(tcStr, QStringLiteral("digVal")).toString();
  QString erro;
  // The note itself is not needed, only whether it came back empty. When neither the protocol nor
  // the caller gives a digest, NotaAssinada receives an empty one and refuses the note.
  if (NotaAssinada(processada, chave, digVal.isEmpty() ? digestEnviado : digVal, ssl, erro).isEmpty()) return erro;
  return QString();
}

QString AutorizadaSemDocumentoValido(const QString& chave, const QString& falha) {
  // Both values are filled in by one call, so a percent sign inside falha is left as it is.
  return QStringLiteral("A chave %1 está autorizada na SEFAZ, mas o documento autorizado montado com a resposta não "
                        "confere (%2): a nota não foi dada como autorizada e continua pendente. Consulte a nota no "
                        "portal da SEFAZ antes de continuar.")
      .arg(chave, falha);
}

}  // namespace EmissorComum
