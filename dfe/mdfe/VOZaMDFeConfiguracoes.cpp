// VOZaMDFeConfiguracoes: the MDF-e settings beside the common ones.

#include "dfe/mdfe/VOZaMDFeConfiguracoes.h"

#include "shell/UArquivoIni.h"
#include "voza/base/VOZaUtil.h"


namespace {

// The helpers below, both settings classes and SetSessaoIni use this one section name. Changing it
// would leave settings already saved under the old name unread.
const QString kSessao = QStringLiteral("MDFe");

bool LerBool(const TArquivoIni& Ini, const QString& Chave, bool Padrao) { return LerBoolIni(Ini, kSessao, Chave, Padrao); }
int LerInt(const TArquivoIni& Ini, const QString& Chave, int Padrao) { return int(LerIntIni(Ini, kSessao, Chave, Padrao)); }
void GravarBool(TArquivoIni& Ini, const QString& Chave, bool V) { GravarBoolIni(Ini, kSessao, Chave, V); }

}  // namespace

// ---- TGeralConfMDFe ----

void TGeralConfMDFe::Assign(const TGeralConf& Source) {
  TGeralConf::Assign(Source);
  // The source may be a plain TGeralConf; then the common settings are copied and the MDF-e ones
  // here keep their values.
  if (const auto* m = dynamic_cast<const TGeralConfMDFe*>(&Source)) {
    VersaoDF = m->VersaoDF;
    GerarInfMDFeSupl = m->GerarInfMDFeSupl;
  }
}

void TGeralConfMDFe::GravarIni(TArquivoIni& AIni) const {
  TGeralConf::GravarIni(AIni);
  // Both enums are stored as their numbers and cast back in LerIni, so renumbering their members
  // would change the meaning of files already written.
  AIni.GravarTexto(kSessao, QStringLiteral("VersaoDF"), QString::number(VersaoDF));
  AIni.GravarTexto(kSessao, QStringLiteral("GerarInfMDFeSupl"), QString::number(GerarInfMDFeSupl));
}

void TGeralConfMDFe::LerIni(const TArquivoIni& AIni) {
  TGeralConf::LerIni(AIni);
  // The current value is passed as the default, so a key absent from the file leaves the setting
  // as it was rather than resetting it.
  VersaoDF = TVersaoMDFe(LerInt(AIni, QStringLiteral("VersaoDF"), VersaoDF));
  GerarInfMDFeSupl = TForcarGeracaoTag(LerInt(AIni, QStringLiteral("GerarInfMDFeSupl"), GerarInfMDFeSupl));
}

// ---- TArquivosConfMDFe ----

void TArquivosConfMDFe::Assign(const TArquivosConf& Source) {
  TArquivosConf::Assign(Source);
  // A setting added to this class has to be added here, in GravarIni and in LerIni alike, or it is
  // lost on a copy or between two runs.
  if (const auto* m = dynamic_cast<const TArquivosConfMDFe*>(&Source)) {
    EmissaoPathMDFe = m->EmissaoPathMDFe;
    SalvarApenasMDFeProcessados = m->SalvarApenasMDFeProcessados;
    NormatizarMunicipios = m->NormatizarMunicipios;
    PathMDFe = m->PathMDFe;
    PathEvento = m->PathEvento;
    PathArquivoMunicipios = m->PathArquivoMunicipios;
  }
}

void TArquivosConfMDFe::GravarIni(TArquivoIni& AIni) const {
  TArquivosConf::GravarIni(AIni);
  GravarBool(AIni, QStringLiteral("SalvarApenasMDFeProcessados"), SalvarApenasMDFeProcessados);
  GravarBool(AIni, QStringLiteral("EmissaoPathMDFe"), EmissaoPathMDFe);
  GravarBool(AIni, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  AIni.GravarTexto(kSessao, QStringLiteral("PathMDFe"), PathMDFe);
  AIni.GravarTexto(kSessao, QStringLiteral("PathEvento"), PathEvento);
  AIni.GravarTexto(kSessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfMDFe::LerIni(const TArquivoIni& AIni) {
  TArquivosConf::LerIni(AIni);
  // Keys must match those of GravarIni letter for letter; a mismatch raises nothing, and the
  // setting just keeps its current value.
  SalvarApenasMDFeProcessados = LerBool(AIni, QStringLiteral("SalvarApenasMDFeProcessados"), SalvarApenasMDFeProcessados);
  EmissaoPathMDFe = LerBool(AIni, QStringLiteral("EmissaoPathMDFe"), EmissaoPathMDFe);
  NormatizarMunicipios = LerBool(AIni, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
  PathMDFe = AIni.LerTexto(kSessao, QStringLiteral("PathMDFe"), PathMDFe);
  PathEvento = AIni.LerTexto(kSessao, QStringLiteral("PathEvento"), PathEvento);
  PathArquivoMunicipios = AIni.LerTexto(kSessao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

QString TArquivosConfMDFe::GetPathMDFe(const QDateTime& Data, const QString& CNPJ) {
  return GetPath(PathMDFe, QStringLiteral("MDFe"), CNPJ, Data, QStringLiteral("MDFe"));
}

QString TArquivosConfMDFe::GetPathEvento(TpcnTpEvento tipoEvento, const QString& CNPJ, const QDateTime& Data) {
  const QString dir = GetPath(PathEvento, QStringLiteral("Evento"), CNPJ, Data);
  // With AdicionarLiteral on, events are parted by kind: CriarNivel adds a level named after the
  // event type below the folder GetPath gave. With it off, all types share that folder.
  return AdicionarLiteral ? CriarNivel(dir, TpEventoToNome(tipoEvento)) : dir;
}

// ---- TConfiguracoesMDFe ----

TConfiguracoesMDFe::TConfiguracoesMDFe(TVOZaDFe* AOwner) : TConfiguracoes(AOwner) {
  // Ties the object to the same section that the MDF-e settings are written under, so the common
  // settings and these stay together.
  SetSessaoIni(kSessao);
  WebServices().ResourceName = QStringLiteral("VOZaMDFeServicos");
}

// The component reads VersaoDF through Geral() for its version and address lookups, and this MDF-e
// type is what copies and stores that field, so a plain TGeralConf would not do here.
std::unique_ptr<TGeralConf> TConfiguracoesMDFe::CreateGeralConf() { return std::make_unique<TGeralConfMDFe>(*this); }
std::unique_ptr<TArquivosConf> TConfiguracoesMDFe::CreateArquivosConf() {
  return std::make_unique<TArquivosConfMDFe>(*this);
}
