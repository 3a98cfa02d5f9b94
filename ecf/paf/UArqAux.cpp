/*
 * Moves the identification values between memory and an INI file through one table that pairs each
 * key with a member. Ler fills the members and Gravar writes them all, so calling Gravar on an
 * object that was never read replaces stored values with empty ones. Grand totals skip the
 * members: GetGT and SetGT work on the INI object directly.
 */
#include "ecf/paf/UArqAux.h"

#include "core/UGetSerial.h"
#include "core/UPastaPrograma.h"
#include "core/UValidadores.h"
#include "shell/UArquivoIni.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QDir>

#include <cmath>

namespace {

// The cipher's character table used everywhere in the file (letters with
// accents, digits, blanks and punctuation).
constexpr int kAlfabetoArqAux = 4;
const QString kSecaoArqAux = QStringLiteral("1");

struct TChaveArqAux {
  const char* Chave;
  QString TArqAux::*Campo;
};
// The pairing is part of the file format: moving a key to another member would load existing files
// into the wrong fields.
constexpr TChaveArqAux kChavesArqAux[] = {
    {"01", &TArqAux::NumeroLaudo},        {"02", &TArqAux::CNPJ},
    {"03", &TArqAux::IE},                 {"04", &TArqAux::IM},
    {"05", &TArqAux::RazaoSocial},        {"06", &TArqAux::Endereco},
    {"07", &TArqAux::Telefone},           {"08", &TArqAux::Contato},
    {"09", &TArqAux::Denominacao},        {"10", &TArqAux::NomeComercial},
    {"11", &TArqAux::NomeExe},            {"12", &TArqAux::NomeOutrosExe},
    {"13", &TArqAux::NomeArqRequisitoXI}, {"14", &TArqAux::MD5ArqRequisitoXI},
    {"15", &TArqAux::VersaoPafEcf},       {"16", &TArqAux::VersaoER},
    {"17", &TArqAux::NumFabECFsAutorizados}, {"19", &TArqAux::Tanques},
    {"20", &TArqAux::Bombas},             {"21", &TArqAux::Bicos},
};

QString PadraoDaInstalacao(const char* chave) {
  return TConfigIni::GetInstance()->LerValor(QStringLiteral("PAF"), QLatin1String(chave), QString()).toString().trimmed();
}

}  // namespace

// The name is joined without a separator, so a folder has to end in a slash.
TArqAux::TArqAux(const QString& caminho, std::int64_t key)
    : fArquivo(caminho.contains(QStringLiteral(".cript")) ? caminho : caminho + QStringLiteral("ArqAux.cript")),
      fKey(key) {}

TArqAux::~TArqAux() = default;

TArquivoIni& TArqAux::Ini() {
  // Opened on first use, which lets GetGT and SetGT work without Ler.
  if (!fIni) fIni = std::make_unique<TArquivoIni>(fArquivo);
  return *fIni;
}

QString TArqAux::Cifrado(const QString& valor) const {
  return QLatin1Char('`') + UValidadores::Criptografar(valor, fKey, kAlfabetoArqAux) + QLatin1Char('`');
}

QString TArqAux::Decifrado(const QString& guardado) const {
  // Takes off one character at each end without looking at it, so a stored text of five characters
  // leaves the middle three.
  return UValidadores::Descriptografar(guardado.mid(1, guardado.size() - 2), fKey, kAlfabetoArqAux);
}

void TArqAux::Ler() {
  fIni = std::make_unique<TArquivoIni>(fArquivo);
  for (const TChaveArqAux& c : kChavesArqAux)
    this->*c.Campo = Decifrado(fIni->LerTexto(kSecaoArqAux, QLatin1String(c.Chave)));
  // An empty laudo stands for a file not yet filled in. If the settings have none either, the
  // defaults are written again at each reading.
  if (NumeroLaudo.isEmpty()) GravarPadrao();
}

void TArqAux::Gravar() {
  TArquivoIni& ini = Ini();
  for (const TChaveArqAux& c : kChavesArqAux) ini.GravarTexto(kSecaoArqAux, QLatin1String(c.Chave), Cifrado(this->*c.Campo));
  ini.Salvar();
}

void TArqAux::GravarPadrao() {
  // Only empty members are filled, so values that were read or set earlier win.
  const auto padrao = [](QString& campo, const QString& valor) {
    if (campo.isEmpty()) campo = valor;
  };
  for (auto [campo, chave] : {std::pair{&NumeroLaudo, "NumeroLaudo"}, {&CNPJ, "CNPJ"}, {&IE, "IE"}, {&IM, "IM"},
                              {&RazaoSocial, "RazaoSocial"}, {&Endereco, "Endereco"}, {&Telefone, "Telefone"},
                              {&Contato, "Contato"}, {&Denominacao, "Denominacao"}})
    padrao(*campo, PadraoDaInstalacao(chave));
  padrao(NomeComercial, QStringLiteral("Tarv PDV"));
  padrao(NomeExe, QStringLiteral("tarvpdv.exe"));
  padrao(NomeOutrosExe, PadraoDaInstalacao("NomeOutrosExe"));
  padrao(NomeArqRequisitoXI, QStringLiteral("ArqRequisitoXI.txt"));
  // Has to follow the default of NomeExe, since the version is read from the executable of that
  // name.
  padrao(VersaoPafEcf, VersaoDoArquivo(QDir(PastaDoPrograma()).absoluteFilePath(NomeExe)));
  padrao(VersaoER, QStringLiteral("01.8/1.13"));
  padrao(MD5ArqRequisitoXI, PadraoDaInstalacao("MD5ArqRequisitoXI").toUpper());
  Gravar();
}

void TArqAux::AddECF(const QString& NumFabricacao) {
  if (!NumFabECFsAutorizados.contains(NumFabricacao)) NumFabECFsAutorizados += NumFabricacao + QLatin1Char(',');
}

void TArqAux::RemoverECF(const QString& NumFabricacao) {
  const qsizetype p = NumFabECFsAutorizados.indexOf(NumFabricacao);
  // The extra character is the comma: removing BE01 from "BE01,BE02," leaves "BE02,".
  if (p >= 0) NumFabECFsAutorizados.remove(p, NumFabricacao.size() + 1);
}

double TArqAux::GetGT(const QString& NumFabricacao) {
  // The section is found by its enciphered name, so the serial must encipher to the same text as
  // in SetGT. The default "0" is lost when the ends are taken off, which makes a missing total -1
  // and not zero.
  const QString texto = Decifrado(Ini().LerTexto(Cifrado(NumFabricacao), QStringLiteral("01"), QStringLiteral("0")));
  return TextoParaFloatDef(texto, -1);
}

void TArqAux::SetGT(const QString& NumFabricacao, double GT) {
  TArquivoIni& ini = Ini();
  ini.GravarTexto(Cifrado(NumFabricacao), QStringLiteral("01"),
                  Cifrado(FloatParaTexto(GT, FormatoRegional().SeparadorDecimal)));
  ini.Salvar();
}

bool TArqAux::ChecaGT(const QString& NumFabricacao, double GTAtual) {
  // Both sides are rounded to whole ten-thousandths, so tiny floating-point differences do not
  // count. A total that was never stored becomes -10000 and matches no total from zero up.
  return std::llround(GetGT(NumFabricacao) * 10000) == std::llround(GTAtual * 10000);
}
