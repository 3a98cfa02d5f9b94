// VOZaDFe: the base fiscal-document component: endpoint lookup, schema
// files, saving, log and error road, e-mail.

#include "dfe/VOZaDFe.h"

#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace {

const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Versions compared in hundredths, as they are written ("4.00").
int Centesimos(double v) { return int(qRound64(v * 100)); }

QString Aspas(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

}  // namespace

// A virtual call in a constructor runs this class's own GetNameSpaceURI, which is empty, even when
// a derived class overrides it. That is why derived constructors set the URI again.
TVOZaDFe::TVOZaDFe(QObject* AOwner) : TVOZaComponent(AOwner), fSSL(std::make_unique<TDFeSSL>()) {
  fSSL->SetNameSpaceURI(GetNameSpaceURI());
}

TVOZaDFe::~TVOZaDFe() = default;

std::unique_ptr<TConfiguracoes> TVOZaDFe::CreateConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

// Created on first use rather than in the constructor, so that a derived CreateConfiguracoes is
// the one that runs. The settings are copied to the facade only in that first call: a later change
// to the configuration does not reach fSSL through here.
TConfiguracoes& TVOZaDFe::Configuracoes() {
  if (!fConfiguracoes) {
    fConfiguracoes = CreateConfiguracoes();
    // The facade takes the configuration's settings as they stand.
    TConfiguracoes& c = *fConfiguracoes;
    fSSL->SetArquivoPFX(c.Certificados().ArquivoPFX());
    // An empty certificate value is not passed on, so the facade keeps what it already had. The
    // PFX path above and the proxy, timeout and library settings below are passed whatever they
    // hold.
    if (!c.Certificados().DadosPFX().isEmpty()) fSSL->SetDadosPFX(c.Certificados().DadosPFX());
    if (!c.Certificados().NumeroSerie().isEmpty()) fSSL->SetNumeroSerie(c.Certificados().NumeroSerie());
    if (!c.Certificados().Senha().isEmpty()) fSSL->SetSenha(c.Certificados().Senha());
    fSSL->SetProxyHost(c.WebServices().ProxyHost());
    fSSL->SetProxyPort(c.WebServices().ProxyPort());
    fSSL->SetProxyUser(c.WebServices().ProxyUser());
    fSSL->SetProxyPass(c.WebServices().ProxyPass());
    fSSL->SetTimeOut(c.WebServices().TimeOut());
    fSSL->SetTimeOutPorThread(c.WebServices().TimeOutPorThread());
    fSSL->SetSSLType(c.WebServices().SSLType());
    fSSL->SetSSLCryptLib(c.Geral().SSLCryptLib());
    fSSL->SetSSLHttpLib(c.Geral().SSLHttpLib());
    fSSL->SetSSLXmlSignLib(c.Geral().SSLXmlSignLib());
  }
  return *fConfiguracoes;
}

QString TVOZaDFe::GetNomeModeloDFe() { return QString(); }
QString TVOZaDFe::GetNameSpaceURI() { return QString(); }
// An empty name makes LerServicoDeParams skip the schema lookup, so with this base version the
// endpoint key alone decides the version.
QString TVOZaDFe::AjustarNomeSchema(const QString&) { return QString(); }

// Takes the text between the last separator and ".xsd": "nfe_v4.00.xsd" gives "4.00". Without
// ".xsd" the text runs to the end of the name. No separator, or an empty SeparadorVersaoSchema,
// gives an empty text.
QString TVOZaDFe::ExtrairVersaoSchema(const QString& NomeArquivo) {
  const int p = int(NomeArquivo.lastIndexOf(SeparadorVersaoSchema));
  if (p < 0 || SeparadorVersaoSchema.isEmpty()) return QString();
  const int inicio = p + int(SeparadorVersaoSchema.size());
  int fim = int(NomeArquivo.indexOf(QLatin1String(".xsd"), inicio, Qt::CaseInsensitive));
  if (fim < 0) fim = int(NomeArquivo.size());
  return NomeArquivo.mid(inicio, fim - inicio);
}

// The two fixed decimals must match how versions are written in schema file names and INI keys,
// because the exact lookups compare text: 4 becomes "4.00". Zero or less means "no version" and
// gives an empty text.
QString TVOZaDFe::FormatarVersao(double Versao) {
  if (Versao <= 0) return QString();
  return QString::number(Versao, 'f', 2);
}

// Text that is not a number becomes 0, which the version searches skip because they accept only
// values above zero.
double TVOZaDFe::StrToVersao(const QString& Texto) { return TextoParaFloatDef(Texto, 0); }

// Tries the exact file name first and then the highest version below the one asked for. The folder
// and file name are joined by plain concatenation, so PathSchemas has to end with a separator.
QString TVOZaDFe::ObterArquivoSchema(const QString& NomeSchema, double& Versao) {
  if (NomeSchema.isEmpty()) return QString();
  const QString pasta = Configuracoes().Arquivos().PathSchemas();
  // The listing is cached per folder. A file added to the same folder later is not seen while the
  // cached list has entries; changing PathSchemas forces a new listing.
  if (pasta != fPastaSchemasLida) {
    fListaDeSchemas.clear();
    fPastaSchemasLida = pasta;
  }
  if (fListaDeSchemas.isEmpty()) {
    ListarArquivos(pasta + QStringLiteral("*.xsd"), fListaDeSchemas, false);
    fListaDeSchemas.sort();
    if (fListaDeSchemas.isEmpty())
      throw EVOZaDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: ") + kCRLF + pasta);
  }
  // For "nfe" and 4 this is "nfe_v4.00.xsd"; with no version it is "nfe.xsd", and the search for a
  // lower version does not run.
  const QString procurado = Versao > 0
                                ? NomeSchema + SeparadorVersaoSchema + FormatarVersao(Versao) + QStringLiteral(".xsd")
                                : NomeSchema + QStringLiteral(".xsd");
  QString achado;
  for (const QString& n : fListaDeSchemas)
    if (n.compare(procurado, Qt::CaseInsensitive) == 0) achado = n;
  if (achado.isEmpty() && Versao > 0) {
    // The nearest lower version, names compared as the exact lookup does.
    const QString prefixo = NomeSchema + SeparadorVersaoSchema;
    // Asked for 4.01 with files for 3.10 and 4.00, the limit is 401: 310 is taken first, then 400
    // replaces it. Whole hundredths avoid comparing doubles that differ only by rounding.
    int melhor = 0;
    for (const QString& n : fListaDeSchemas) {
      if (!n.startsWith(prefixo, Qt::CaseInsensitive)) continue;
      const int v = Centesimos(StrToVersao(ExtrairVersaoSchema(n)));
      if (v > 0 && v <= Centesimos(Versao) && v > melhor) {
        melhor = v;
        achado = n;
      }
    }
    // Becomes 0 when no file qualifies, which is how LerServicoDeParams sees that there is no
    // schema version to adopt.
    Versao = melhor / 100.0;
  }
  return achado.isEmpty() ? QString() : pasta + achado;
}

// The lookups call this with true, so a change to WebServices.Params after the first load takes
// effect only after a call with false. Even then LerParams runs only if Params is empty.
void TVOZaDFe::LerParamsIni(bool ApenasSeNecessario) {
  if (ApenasSeNecessario && fIniParamsCarregado) return;
  TWebServicesConf& ws = Configuracoes().WebServices();
  if (ws.Params.isEmpty()) ws.LerParams();
  fIniParams.SetLinhas(ws.Params);
  fIniParamsCarregado = true;
}

// A missing section leaves Versao as it came, while an existing section without a suitable
// versioned key sets it to 0. Callers that still need the requested version must therefore pass a
// copy.
void TVOZaDFe::LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                       QString& URL) {
  URL.clear();
  LerParamsIni(true);
  if (!fIniParams.SecaoExiste(NomeSessao)) return;
  const QString prefixo = NomeServico.toUpper() + QLatin1Char('_');
  const QString exata = fIniParams.LerTexto(NomeSessao, prefixo + FormatarVersao(Versao));
  if (Versao > 0 && !exata.isEmpty()) {
    URL = exata;
    return;
  }
  // Picks the highest version not above the request: for 4.00 with keys ending in 3.10 and 5.00,
  // 310 passes and 500 exceeds 400, so 3.10 is used. A request of 0 admits no versioned key and
  // falls through to the plain service name.
  int melhor = 0;
  QString chave;
  for (const QString& k : fIniParams.Chaves(NomeSessao)) {
    if (!k.toUpper().startsWith(prefixo)) continue;
    const int v = Centesimos(StrToVersao(k.mid(prefixo.size())));
    if (v > 0 && v <= Centesimos(Versao) && v > melhor) {
      melhor = v;
      chave = k;
    }
  }
  Versao = melhor / 100.0;
  URL = melhor > 0 ? fIniParams.LerTexto(NomeSessao, chave) : fIniParams.LerTexto(NomeSessao, NomeServico);
}

void TVOZaDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double& Versao, QString& URL) {
  QString servico, soapAction;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, soapAction);
}

// Builds the section name, follows "Usar" until a section yields a URL, checks the address and
// only then settles the version. Versao is assigned at the very end, so an exception leaves the
// caller's value intact, although URL may already have changed.
void TVOZaDFe::LerServicoDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                                  const QString& NomeServico, double& Versao, QString& URL, QString& Servico,
                                  QString& SoapAction) {
  if (ModeloDFe.isEmpty()) throw EVOZaDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
  if (UF.isEmpty()) throw EVOZaDFeException(QStringLiteral("UF não pode ser vazia"));
  LerParamsIni(true);
  const QString recurso = Aspas(Configuracoes().WebServices().ResourceName);
  const double pedida = Versao;
  // Gives names such as "NFe_SP_H"; any environment other than taHomologacao selects the "P"
  // section.
  QString sessao = ModeloDFe + QLatin1Char('_') + UF + QLatin1Char('_') +
                   (TipoAmbiente == taHomologacao ? QStringLiteral("H") : QStringLiteral("P"));
  double achada = 0;
  auto lerDaSessao = [&] {
    // Each section is searched with the version originally requested, since a failed search in the
    // previous section may have set achada to 0.
    achada = pedida;
    LerServicoChaveDeParams(sessao, NomeServico, achada, URL);
    // Cleared for each section, so that both values come from the section that finally supplied
    // the URL.
    Servico.clear();
    SoapAction.clear();
    // "WSDL" and "SoapAction" hold the name of another section, in which the same service is
    // looked up. Each uses its own copy of the version, so the result cannot alter achada.
    const QString wsdl = fIniParams.LerTexto(sessao, QStringLiteral("WSDL"));
    if (!wsdl.isEmpty()) {
      double v = pedida;
      LerServicoChaveDeParams(wsdl, NomeServico, v, Servico);
    }
    const QString acao = fIniParams.LerTexto(sessao, QStringLiteral("SoapAction"));
    if (!acao.isEmpty()) {
      double v = pedida;
      LerServicoChaveDeParams(acao, NomeServico, v, SoapAction);
    }
  };
  lerDaSessao();
  QStringList visitadas;
  while (URL.isEmpty()) {
    // Only sections without a URL are recorded, so meeting one again means the chain can never
    // end: A using B and B using A raises on the second visit to A.
    if (visitadas.contains(sessao, Qt::CaseInsensitive))
      throw EVOZaDFeException(QStringLiteral("Redirecionamento circular detectado: Sessão ") + Aspas(sessao) +
                              QStringLiteral(" no arquivo ") + recurso);
    visitadas << sessao;
    if (!fIniParams.SecaoExiste(sessao))
      throw EVOZaDFeException(QStringLiteral("Sessão ") + Aspas(sessao) +
                              QStringLiteral(", não encontrada no arquivo ") + recurso);
    const QString usar = fIniParams.LerTexto(sessao, QStringLiteral("Usar"));
    if (usar.isEmpty())
      throw EVOZaDFeException(QStringLiteral("URL para o serviço ") + Aspas(NomeServico) +
                              QStringLiteral(" não encontrada na sessão ") + Aspas(sessao) +
                              QStringLiteral(" no arquivo ") + recurso);
    // The value replaces the whole section name, so "Usar" must give it complete, with model and
    // environment.
    sessao = usar;
    lerDaSessao();
  }
  // Signed documents go only to https addresses (the public consultation
  // pages, "URL-" keys, are only printed).
  if (!NomeServico.startsWith(QLatin1String("URL-"), Qt::CaseInsensitive) &&
      !URL.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
    throw EVOZaDFeException(QStringLiteral("O endereço do serviço ") + Aspas(NomeServico) +
                            QStringLiteral(" na sessão ") + Aspas(sessao) + QStringLiteral(" do arquivo ") + recurso +
                            QStringLiteral(" não usa https e não será usado. Corrija o arquivo de serviços."));
  const QString schema = AjustarNomeSchema(NomeServico);
  if (!schema.isEmpty()) {
    double v = pedida;
    // Only the version is wanted here; the returned path is dropped. The search restarts from the
    // requested version, and a schema version found takes precedence over the endpoint's: 4.00
    // from the key and 3.10 from the schema give 3.10.
    ObterArquivoSchema(schema, v);
    if (v > 0) achada = v;
  }
  // An unversioned key leaves achada at 0; without a schema version the caller's Versao then stays
  // unchanged.
  if (achada > 0) Versao = achada;
}

// Runs the full endpoint lookup, so it raises when the service has no usable URL even though only
// the version is returned.
double TVOZaDFe::LerVersaoDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                                   const QString& NomeServico, double VersaoBase) {
  double v = VersaoBase;
  QString url;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
  return v;
}

QString TVOZaDFe::LerURLDeParams(const QString& ModeloDFe, const QString& UF, TpcnTipoAmbiente TipoAmbiente,
                                 const QString& NomeServico, double VersaoBase) {
  double v = VersaoBase;
  QString url;
  LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, v, url);
  return url;
}

bool TVOZaDFe::Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath,
                      bool ConteudoEhUTF8) {
  (void)ConteudoEhUTF8;  // the text is Unicode either way: it is written as UTF-8
  return GravarArquivo(NomeArquivo, ConteudoXML, aPath, true);
}

bool TVOZaDFe::GravarTexto(const QString& NomeArquivo, const QString& Conteudo, const QString& aPath) {
  return GravarArquivo(NomeArquivo, Conteudo, aPath, false);
}

bool TVOZaDFe::GravarArquivo(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath,
                             bool DeclaracaoXML) {
  // Everything that can fail, including reading the configuration for the default folder, sits
  // inside the try so that it reaches GerarException.
  try {
    const QFileInfo fi(NomeArquivo);
    const QString nome = fi.fileName();
    if (nome.trimmed().isEmpty()) throw EVOZaDFeException(QStringLiteral("Nome de arquivo não informado"));
    QString pasta;
    // A folder in the name wins over aPath: "notas/a.xml" with aPath "saida" is written to
    // "notas".
    if (NomeArquivo.contains(QLatin1Char('/')) || NomeArquivo.contains(QLatin1Char('\\')))
      pasta = fi.path();
    else if (!aPath.trimmed().isEmpty())
      pasta = aPath;
    else
      pasta = Configuracoes().Arquivos().PathSalvar();
    pasta = PastaComBarra(pasta);
    QString conteudo = ConteudoXML;
    conteudo.remove(QStringLiteral("<-><->"));
    if (DeclaracaoXML && !XMLEmUTF8(conteudo)) {
      // Another encoding's declaration would lie about the UTF-8 bytes.
      if (!ObterDeclaracaoXML(conteudo).isEmpty() && conteudo.trimmed().startsWith(QLatin1String("<?xml")))
        conteudo = RemoverDeclaracaoXML(conteudo);
      conteudo = kDeclaracaoUTF8 + conteudo;
    }
    if (!QDir(pasta).exists() && !QDir().mkpath(pasta))
      throw EVOZaDFeException(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    GravarArquivoInteiro(pasta + nome, TextoParaUTF8(conteudo));
    return true;
  } catch (const std::exception& e) {
    // Normally throws out of this handler; the return below is reached only when the log handler
    // marked the error as handled.
    GerarException(QStringLiteral("Erro ao salvar."), &e);
    return false;
  }
}

void TVOZaDFe::FazerLog(const QString& Msg, bool& Tratado) {
  // Reset first, so that with no handler or an empty message the line counts as not handled.
  Tratado = false;
  if (!Msg.isEmpty() && OnGerarLog) OnGerarLog(Msg, Tratado);
}

// Can return normally, so callers need a sensible path after it. The "ERRO: " prefix goes to the
// log only; the exception carries the plain text.
void TVOZaDFe::GerarException(const QString& Msg, const std::exception* E) {
  QString texto = Msg;
  if (E) texto += (texto.isEmpty() ? QString() : kCRLF) + MensagemDe(*E);
  bool tratado = false;
  FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
  if (!tratado) throw EVOZaDFeException(texto);
}

void TVOZaDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamNFe,
                           const QString& NomeArq, const QStringList& sReplyTo) {
  // The guarded pointer is null both when no component was linked and when the linked one has been
  // destroyed.
  TVOZaMail* mail = fMAIL.data();
  if (!mail) throw EVOZaDFeException(QStringLiteral("Componente VOZaMail não associado"));
  // The linked component may hold an earlier message, so it is emptied before being filled.
  mail->Clear();
  mail->AddAddress(sPara);
  mail->Subject = sAssunto;
  if (!sMensagem.isEmpty()) {
    mail->Body = sMensagem;
    // The plain-text alternative is the same body with its tags removed, joined into one entry.
    // With no message lines neither body is set here.
    mail->AltBody = QStringList{RemoverTags(sMensagem.join(kCRLF))};
  }
  mail->ClearAttachments();
  if (StreamNFe) mail->AddAttachment(StreamNFe, NomeArq);
  for (const QString& a : Anexos) mail->AddAttachment(a);
  for (const QString& c : sCC) mail->AddCC(c);
  for (const QString& r : sReplyTo) mail->AddReplyTo(r);
  mail->Send();
}
