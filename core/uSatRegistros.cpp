/*
 * Holds the display texts of the SAT enumerations and converts between members and texts. The
 * tables are indexed by the member's ordinal, so a member added or moved in the header needs the
 * same change here. Two templates do the work, one for each direction, and the static functions of
 * TSatStatus bind them to a table and an enumeration. A member in range survives the round trip,
 * because the texts within each of those three tables differ.
 */
#include "core/uSatRegistros.h"

#include <utility>

const std::array<const char*, 4> kSatModeloStr = {"Nenhum", "Dinâmico cdecl", "Dinâmico stdcall",
                                                  "MFe Integrador XML"};
const std::array<const char*, 2> kTipoAmbienteStr = {"Produção", "Homologação"};
const std::array<const char*, 6> kRegimeTributarioISSQNStr = {
    "Microempresa Municipal", "Estimativa", "Sociedade Profissionais", "Cooperativa", "MEI", ""};
const std::array<const char*, 4> kCriptWiFiStr = {"", "WEP", "WPA PERSONAL", "WPA ENTERPRISE"};
const std::array<const char*, 5> kSatEstadoOperacaoStr = {"Desbloqueado", "Bloqueio SEFAZ", "Bloqueio contribuinte",
                                                          "Bloqueio autonomo", "BLoqueio desativação"};
const std::array<const char*, 2> kSatStatusLanStr = {"Conectado", "Não Conectado"};
const std::array<const char*, 3> kSatNivelBateriaStr = {"Alto", "Médio", "Baixo"};

namespace {
// The cast to std::size_t turns a negative ordinal into a huge one, so the single comparison with
// N rejects both ends and gives a null QString. In kSatNivelBateriaStr, snbMEDIO has ordinal 1 and
// yields "Médio"; ordinal 3 yields no text.
template <class E, std::size_t N>
QString Texto(const std::array<const char*, N>& tabela, E v) {
  const auto i = static_cast<std::size_t>(v);
  return i < N ? QString::fromUtf8(tabela[i]) : QString();
}
template <class E, std::size_t N>
E Membro(const std::array<const char*, N>& tabela, const QString& s) {
  // The first match wins and its index becomes the member: "médio" is found at index 1, giving
  // snbMEDIO. Spaces are not trimmed and accents count, so "Medio" matches no entry and ends as
  // snbALTO.
  for (std::size_t i = 0; i < N; ++i)
    if (s.compare(QString::fromUtf8(tabela[i]), Qt::CaseInsensitive) == 0) return static_cast<E>(i);
  return static_cast<E>(0);
}
}  // namespace

TSatStatus::TSatStatus(QString NumeroSerie, QString LanMac, TSatStatusLan LanStatus, TSatNivelBateria NivelBateria,
                       QString MtTotal, QString MtUsada, QDateTime DhAtual, QString VersaoSB, QString VersaoLayout,
                       QString UltimoCFe, QString ListaInicial, QString ListaFinal, QDateTime DhCFe,
                       QDateTime DhUltima, QDateTime CertEmissao, QDateTime CertVencimento,
                       TSatEstadoOperacao EstadoOperacao)
    : fNumeroSerie(std::move(NumeroSerie)),
      fLanMac(std::move(LanMac)),
      fLanStatus(LanStatus),
      fNivelBateria(NivelBateria),
      fMtTotal(std::move(MtTotal)),
      fMtUsada(std::move(MtUsada)),
      fDhAtual(std::move(DhAtual)),
      fVersaoSB(std::move(VersaoSB)),
      fVersaoLayout(std::move(VersaoLayout)),
      fUltimoCFe(std::move(UltimoCFe)),
      fListaInicial(std::move(ListaInicial)),
      fListaFinal(std::move(ListaFinal)),
      fDhCFe(std::move(DhCFe)),
      fDhUltima(std::move(DhUltima)),
      fCertEmissao(std::move(CertEmissao)),
      fCertVencimento(std::move(CertVencimento)),
      fEstadoOperacao(EstadoOperacao) {}

QString TSatStatus::EstadoOperacaoToStr(TSatEstadoOperacao v) { return Texto(kSatEstadoOperacaoStr, v); }
QString TSatStatus::StatusLanToStr(TSatStatusLan v) { return Texto(kSatStatusLanStr, v); }
QString TSatStatus::NivelBateriaToStr(TSatNivelBateria v) { return Texto(kSatNivelBateriaStr, v); }
TSatEstadoOperacao TSatStatus::StrToEstadoOperacao(const QString& s) {
  return Membro<TSatEstadoOperacao>(kSatEstadoOperacaoStr, s);
}
TSatStatusLan TSatStatus::StrToStatusLan(const QString& s) { return Membro<TSatStatusLan>(kSatStatusLanStr, s); }
TSatNivelBateria TSatStatus::StrToNivelBateria(const QString& s) {
  return Membro<TSatNivelBateria>(kSatNivelBateriaStr, s);
}
