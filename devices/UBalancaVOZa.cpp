/*
 * Keeps the process's scale component, the last weight and the registered display in one static
 * state, so that they outlive the instance handed out. GetInstance(true) stops the component and
 * loads the station settings into it; Conectar then activates it. A reading, asked for by LerPeso
 * or sent by a monitored scale, comes back through OnLePeso to AoLerPeso, which stores the weight,
 * has GetSituacao work out the state and refreshes the display. GetInstance or Componente must run
 * before the other methods, which use the component without checking that it exists.
 */
#include "devices/UBalancaVOZa.h"

#include "core/uHelpers.h"
#include "shell/UConfig.h"

#include <cmath>

namespace {

// DeleteInstance resets only instancia; the rest carries over to the next instance. edit and label
// are borrowed, so their owner must register nullptr before destroying them.
struct TEstadoBalanca {
  std::unique_ptr<TBalancaVOZa> instancia;
  std::unique_ptr<TVOZaBAL> componente;
  Currency peso;
  IEditBalanca* edit = nullptr;
  ILabelBalanca* label = nullptr;
};
// Built on the first call, so it does not depend on the order in which other files' statics start.
TEstadoBalanca& Estado() {
  static TEstadoBalanca e;
  return e;
}

[[noreturn]] void Relancar(const char* onde, const std::exception& e) {
  throw Exception(QString::fromLatin1(onde) + MensagemDe(e));
}

}  // namespace

QString MensagemSituacao(TTipoSituacao ASituacao) {
  switch (ASituacao) {
    case tsNaoConfigurado: return QStringLiteral("Balança não configurada.");
    case tsOk: return QStringLiteral("Leitura Ok.");
    case tsSemProduto: return QStringLiteral("Coloque o produto sobre a Balança.");
    case tsPesoInstavel: return QStringLiteral("Peso Instável.");
    case tsPesoNegativo: return QStringLiteral("Peso Negativo.");
    case tsSobrePeso: return QStringLiteral("Sobrepeso.");
    case tsSemComunicacao: return QStringLiteral("Sem comunicação com a Balança.");
  }
  // Reached only with a value outside the enumeration, such as a cast integer.
  return QString();
}

TBalancaVOZa::TBalancaVOZa() {
  throw Exception(QStringLiteral("Para obter um TBalancaVOZa invoque o método GetIntance"));
}

TBalancaVOZa::TBalancaVOZa(CriarTag) {
  TEstadoBalanca& e = Estado();
  if (!e.componente) {
    e.componente = std::make_unique<TVOZaBAL>();
    // The handler looks the instance up at each reading instead of capturing this: the component
    // lives longer, so a reading after DeleteInstance is dropped and a later instance receives its
    // own.
    e.componente->OnLePeso = [](double Peso, const QByteArray& Resposta) {
      if (Estado().instancia) Estado().instancia->AoLerPeso(Peso, Resposta);
    };
  }
}

TVOZaBAL& TBalancaVOZa::Componente() {
  TEstadoBalanca& e = Estado();
  if (!e.componente) GetInstance(false);
  return *e.componente;
}

TBalancaVOZa* TBalancaVOZa::GetInstance(bool Limpar) {
  TEstadoBalanca& e = Estado();
  try {
    if (!e.instancia) e.instancia.reset(new TBalancaVOZa(CriarTag{}));
    if (Limpar) {
      TVOZaBAL& bal = *e.componente;
      // Stopped before any setting changes. Nothing here starts it again: the caller has to call
      // Conectar.
      if (bal.Ativo()) bal.Desativar();
      const TBalanca& cfg = TConfigIni::GetInstance()->Balanca();
      // The model first: a model change resets the serial settings.
      bal.SetModelo(static_cast<TVOZaBALModelo>(cfg.Modelo()));
      bal.SetPorta(cfg.Porta());
      bal.Device().SetBaud(cfg.Baud());
      bal.Device().SetData(cfg.Data());
      bal.Device().SetParity(static_cast<TVOZaSerialParity>(cfg.Parity()));
      bal.Device().SetStop(static_cast<TVOZaSerialStop>(cfg.Stop()));
      bal.Device().SetHandShake(static_cast<TVOZaHandShake>(cfg.HandShake()));
      bal.SetMonitorarBalanca(true);
      // Clears the weight taken under the previous settings, so that it cannot pass for a new one.
      e.peso = Currency();
    }
  } catch (const std::exception& ex) {
    Relancar("TBalancaVOZa.GetInstance: ", ex);
  }
  return e.instancia.get();
}

void TBalancaVOZa::DeleteInstance() { Estado().instancia.reset(); }

void TBalancaVOZa::Conectar() {
  TEstadoBalanca& e = Estado();
  try {
    if (e.componente->Modelo() == balNenhum) {
      e.peso = Currency();
      return;
    }
    if (e.componente->Ativo()) e.componente->Desativar();
    e.componente->Ativar();
  } catch (const std::exception& ex) {
    Relancar("TBalancaVOZa.Conectar: ", ex);
  }
}

void TBalancaVOZa::Desconectar() { Estado().componente->Desativar(); }

void TBalancaVOZa::LerPeso() {
  try {
    // The weight is not returned here: it arrives through AoLerPeso, and GetPeso and GetSituacao
    // give it afterwards.
    Estado().componente->LePeso(2000);
  } catch (const std::exception& ex) {
    Relancar("TBalancaVOZa.LerPeso: ", ex);
  }
}

Currency TBalancaVOZa::GetPeso() const { return Estado().peso; }

bool UnidadeDePeso(const QString& AUnidade) {
  return AUnidade.trimmed().compare(QLatin1String("KG"), Qt::CaseInsensitive) == 0;
}

TTipoSituacao TBalancaVOZa::GetSituacao() const {
  const TEstadoBalanca& e = Estado();
  if (e.componente->Modelo() == balNenhum) return tsNaoConfigurado;
  // The generic model reads a window of characters the settings never give:
  // without one it cannot read, and says so instead of "no product".
  if (e.componente->Modelo() == balGenerica && e.componente->PosIni() == 0 && e.componente->PosFim() == 0)
    return tsNaoConfigurado;
  if (e.peso > Currency()) return tsOk;
  // The integer part, truncated toward zero.
  const std::int64_t inteiro = e.peso.Raw() / Currency::Scale;
  // Readings that are not weights come as negative whole numbers. -0.5 truncates to 0 and counts
  // as no product, while -3 or -9 has no case of its own and means no communication.
  switch (inteiro) {
    case 0: return tsSemProduto;
    case -1: return tsPesoInstavel;
    case -2: return tsPesoNegativo;
    case -10: return tsSobrePeso;
    default: return tsSemComunicacao;
  }
}

QString TBalancaVOZa::GetMensagem() const { return MensagemSituacao(GetSituacao()); }

void TBalancaVOZa::SetEdit(IEditBalanca* Value) { Estado().edit = Value; }
void TBalancaVOZa::SetLabel(ILabelBalanca* Value) { Estado().label = Value; }

void TBalancaVOZa::AoLerPeso(double Peso, const QByteArray&) {
  TEstadoBalanca& e = Estado();
  // Stored before GetSituacao, which reads it from the shared state. Four decimals are kept:
  // 1.23456 becomes 1.2346.
  e.peso = Currency::FromDoubleHalfEven(Peso);
  const TTipoSituacao st = GetSituacao();
  // A state code such as -1 never appears as a weight: the box shows "0" and the label explains.
  if (e.edit) e.edit->SetText(st == tsOk ? TCurrencyHelper::ToStr(e.peso) : QStringLiteral("0"));
  if (e.label) {
    e.label->SetVisible(st != tsOk);
    e.label->SetCaption(MensagemSituacao(st));
  }
}
