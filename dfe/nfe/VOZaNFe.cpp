// VOZaNFe: the NF-e component's settings, status tests, schema names and
// NFC-e addresses.
#include "dfe/nfe/VOZaNFe.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtil.h"

namespace {

const QString kSessao = QStringLiteral("NFe");

bool LerBool(const TArquivoIni& Ini, const QString& Chave, bool Padrao) { return LerBoolIni(Ini, kSessao, Chave, Padrao); }
int LerInt(const TArquivoIni& Ini, const QString& Chave, int Padrao) { return int(LerIntIni(Ini, kSessao, Chave, Padrao)); }
void GravarBool(TArquivoIni& Ini, const QString& Chave, bool V) { GravarBoolIni(Ini, kSessao, Chave, V); }

}  // namespace

// ---- TGeralConfNFe ----

void TGeralConfNFe::Assign(const TGeralConf& Source) {
  TGeralConf::Assign(Source);
  if (const auto* n = dynamic_cast<const TGeralConfNFe*>(&Source)) {
    ModeloDF = n->ModeloDF;
    VersaoDF = n->VersaoDF;
    CamposFatObrigatorios = n->CamposFatObrigatorios;
    ForcarGerarTagRejeicao938 = n->ForcarGerarTagRejeicao938;
  }
}

void TGeralConfNFe::GravarIni(TArquivoIni& AIni) const {
  TGeralConf::GravarIni(AIni);
  AIni.GravarTexto(kSessao, QStringLiteral("ModeloDF"), QString::number(ModeloDF));
  AIni.GravarTexto(kSessao, QStringLiteral("VersaoDF"), QString::number(VersaoDF));
  GravarBool(AIni, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  AIni.GravarTexto(kSessao, QStringLiteral("ForcarGerarTagRejeicao938"), QString::number(ForcarGerarTagRejeicao938));
}

void TGeralConfNFe::LerIni(const TArquivoIni& AIni) {
  TGeralConf::LerIni(AIni);
  ModeloDF = TpcnModeloDF(LerInt(AIni, QStringLiteral("ModeloDF"), ModeloDF));
  VersaoDF = TpcnVersaoDF(LerInt(AIni, QStringLiteral("VersaoDF"), VersaoDF));
  CamposFatObrigatorios = LerBool(AIni, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
  ForcarGerarTagRejeicao938 =
      TForcarGeracaoTag(LerInt(AIni, QStringLiteral("ForcarGerarTagRejeicao938"), ForcarGerarTagRejeicao938));
}

// ---- TArquivosConfNFe ----

void TArquivosConfNFe::Assign(const TArquivosConf& Source) {
  TArquivosConf::Assign(Source);
  if (const auto* n = dynamic_cast<const TArquivosConfNFe*>(&Source)) {
    EmissaoPathNFe = n->EmissaoPathNFe;
    SalvarApenasNFeProcessadas = n->SalvarApenasNFeProcessadas;
    NormatizarMunicipios = n->NormatizarMunicipios;
    PathNFe = n->PathNFe;
    PathArquivoMunicipios = n->PathArquivoMunicipios;
  }
}

void TArquivosConfNFe::GravarIni(TArquivoIni& AIni) const {
  TArquivosConf::GravarIni(AIni);
  GravarBool(AIni, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  GravarBool(AIni, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  GravarBool(AIni, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  AIni.GravarTexto(kSessao, QStringLiteral("PathNFe"), PathNFe);
  AIni.GravarTexto(kSessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const TArquivoIni& AIni) {
  TArquivosConf::LerIni(AIni);
  SalvarApenasNFeProcessadas = LerBool(AIni, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
  EmissaoPathNFe = LerBool(AIni, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
  NormatizarMunicipios = LerBool(AIni, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  PathNFe = AIni.LerTexto(kSessao, QStringLiteral("PathNFe"), PathNFe);
  PathArquivoMunicipios = AIni.LerTexto(kSessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime& Data, const QString& CNPJ, int Modelo) {
  QString literal;
  if (Modelo == 55) literal = QStringLiteral("NFe");
  else if (Modelo == 65) literal = QStringLiteral("NFCe");
  else if (fConfiguracoes.Owner()) literal = fConfiguracoes.Owner()->GetNomeModeloDFe();
  return GetPath(PathNFe, literal, CNPJ, Data, literal);
}

// ---- TConfiguracoesNFe ----

TConfiguracoesNFe::TConfiguracoesNFe(TVOZaDFe* AOwner) : TConfiguracoes(AOwner) {
  SetSessaoIni(kSessao);
  WebServices().ResourceName = QStringLiteral("VOZaNFeServicos");
}

std::unique_ptr<TGeralConf> TConfiguracoesNFe::CreateGeralConf() { return std::make_unique<TGeralConfNFe>(*this); }
std::unique_ptr<TArquivosConf> TConfiguracoesNFe::CreateArquivosConf() {
  return std::make_unique<TArquivosConfNFe>(*this);
}

// ---- TVOZaNFe ----

TVOZaNFe::TVOZaNFe(QObject* AOwner) : TVOZaDFe(AOwner) {
  SSL().SetNameSpaceURI(GetNameSpaceURI());
  fNotasFiscais = std::make_unique<TNotasFiscais>(this);
}

TVOZaNFe::~TVOZaNFe() { fNotasFiscais.reset(); }

std::unique_ptr<TConfiguracoes> TVOZaNFe::CreateConfiguracoes() { return std::make_unique<TConfiguracoesNFe>(this); }

QString TVOZaNFe::GetNomeModeloDFe() { return ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF); }
QString TVOZaNFe::GetNameSpaceURI() { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }

bool TVOZaNFe::CstatConfirmada(int AValue) {
  switch (AValue) {
    case 100: case 110: case 150: case 301: case 302: case 303: return true;
    default: return false;
  }
}
bool TVOZaNFe::CstatProcessado(int AValue) { return CstatConfirmada(AValue); }
bool TVOZaNFe::CstatCancelada(int AValue) { return AValue == 101 || AValue == 151 || AValue == 155; }

bool TVOZaNFe::EhAutorizacao(TpcnVersaoDF AVersao, TpcnModeloDF AModelo, int AUFCodigo) {
  if (AModelo == moNFCe && AVersao == ve310) return AUFCodigo != 13;
  return AVersao == ve310 || AVersao == ve400;
}

QString TVOZaNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico) {
  const TSchemaNFe schema = LayOutToSchema(ALayOut);
  if (schema == schErro) return QString();
  const QString nome = SchemaNFeToStr(schema);
  if (nome.isEmpty()) return QString();
  double versao = VersaoServico;
  return ObterArquivoSchema(nome, versao);
}

QString TVOZaNFe::GetURLQRCode(int CUF, TpcnTipoAmbiente TipoAmbiente, const QString& AChaveNFe,
                               const QString& Destinatario, const QDateTime& DataHoraEmissao, Currency ValorTotalNF,
                               Currency ValorTotalICMS, const QString& DigestValue, double Versao) {
  if (!ProvedorQRCode)
    throw EVOZaNFeException(QStringLiteral("QR-Code da NFC-e não disponível: nenhum provedor configurado."));
  return ProvedorQRCode->GetURLQRCode(CUF, TipoAmbiente, AChaveNFe, Destinatario, DataHoraEmissao, ValorTotalNF,
                                      ValorTotalICMS, DigestValue, Versao);
}

QString TVOZaNFe::GetURLConsultaNFCe(int CUF, TpcnTipoAmbiente TipoAmbiente, double Versao) {
  if (!ProvedorQRCode)
    throw EVOZaNFeException(QStringLiteral("Consulta da NFC-e não disponível: nenhum provedor configurado."));
  return ProvedorQRCode->GetURLConsultaNFCe(CUF, TipoAmbiente, Versao);
}

void TVOZaNFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                           const QStringList& sCC, const QStringList& Anexos, QIODevice* StreamNFe,
                           const QString& NomeArq, const QStringList& sReplyTo) {
  struct TStatus {
    TStatusVOZaNFe& s;
    ~TStatus() { s = stIdle; }
  } volta{fStatus};
  fStatus = stNFeEmail;
  TVOZaDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFe, NomeArq, sReplyTo);
}
