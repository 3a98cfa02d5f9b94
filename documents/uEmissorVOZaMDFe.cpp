#include "documents/uEmissorVOZaMDFe.h"

#include "core/UConstantes.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "documents/uEmissorUniNFeMDFe.h"
#include "documents/uEmissorVOZaMonitorMDFe.h"
#include "voza/base/Exception.h"

namespace {

// A new event of the component's batch (emptied first, batch 1).
TInfEvento& NovoEventoMDFe(TVOZaMDFe& mdfe, TpcnTpEvento tipo) {
  TEventoMDFe& eventos = mdfe.EventoMDFe();
  eventos.Evento.Clear();
  eventos.idLote = 1;
  TInfEvento& e = eventos.Evento.New().InfEvento;
  e.versaoEvento = QStringLiteral("1.00");
  e.dhEvento = EmissorArquivo::Agora();
  e.tpEvento = tipo;
  return e;
}

}  // namespace

TEmissorMDFe& TEmissorVOZaMDFe::GetInstance(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao) {
  if (!Instancia()) Instancia() = new TEmissorVOZaMDFe();
  TEmissorMDFe& e = *Instancia();
  if (TipoOperacao != uEmissorMDFe::toEnvioEmail)
    EmissorComum::ChecarPastasWebService(
        Conector, {QStringLiteral("Informe a pasta para armazenar as MDFe enviadas."),
                   QStringLiteral("Informe a pasta dos schemas da MDFe."),
                   QString::fromUtf8("Selecione o caminho do certificado em Manutenção >> Configurações >> NF-e/MDF-e"),
                   QString::fromUtf8("Selecione um certificado em Manutenção >> Configurações >> NF-e/MDF-e")});
  static_cast<TEmissorVOZaMDFe&>(e).Configurar(Conector, TipoOperacao);
  return e;
}

TReturnBoolean TEmissorVOZaMDFe::Enviar(int ALote, bool Imprimir) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  if (ALote <= 0) {
    r.Mensage = QString::fromUtf8("Informe o número do lote.");
    return r;
  }
  if (mdfe.Manifestos().Count() == 0) {
    r.Mensage = QString::fromUtf8("Adicione no mínimo um MDF-e");
    return r;
  }
  bool confirmado = false;
  if (mdfe.Enviar(ALote, Imprimir, false)) confirmado = mdfe.Manifestos().Items(0).Confirmado();
  r.Value = confirmado;
  r.HasError = !confirmado;
  if (!confirmado) r.Mensage = mdfe.WebServices().Enviar().xMotivo;
  return r;
}

bool TEmissorVOZaMDFe::DuplicidadeMDFe() {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  return mdfe.WebServices().Enviar().cStat == 204 || mdfe.WebServices().Retorno().cStat == 204;
}

TReturnBoolean TEmissorVOZaMDFe::VerificarMDFe() {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  const EmissorComum::TDigestDesligado digest(mdfe.Configuracoes().Geral());
  // The component answers true for any answer it could read: the manifest
  // is found authorised only when the situation says so.
  const bool consultou = mdfe.Consultar(QString());
  TMDFeConsulta& consulta = mdfe.WebServices().Consulta();
  r.Value = consultou && TVOZaMDFe::cStatConfirmado(consulta.cStat);
  r.Mensage = consulta.Msg;
  r.HasError = !r.Value && consulta.cStat != 217;
  return r;
}

TReturnInteger TEmissorVOZaMDFe::EnviarEvento() {
  TReturnInteger r = EmissorComum::FalhaInteira(QStringLiteral("Erro desconhecido"));
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  if (mdfe.EnviarEvento(1)) {
    TRetEventoMDFe& retorno = mdfe.WebServices().EnvEvento().EventoRetorno();
    if (retorno.retEvento.Count() > 0) {
      const TRetInfEvento& ri = retorno.retEvento[0].RetInfEvento;
      r = EmissorComum::ResultadoEvento(ri.cStat, ri.xMotivo, true);
    }
  }
  return r;
}

TReturnInteger TEmissorVOZaMDFe::CancelarMDFe(const QString& motivo) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  const QString falha = ChecarCancelamento(mdfe.Manifestos().Count(), motivo, false);
  if (!falha.isEmpty()) return EmissorComum::FalhaInteira(falha);
  NovoEventoMDFe(mdfe, teCancelamento).detEvento.xJust = motivo;
  return EnviarEvento();
}

TReturnInteger TEmissorVOZaMDFe::EncerrarMDFe(int UF, int Cidade) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  const QString falha = ChecarEncerramento(mdfe.Manifestos().Count(), UF, Cidade);
  if (!falha.isEmpty()) return EmissorComum::FalhaInteira(falha);
  TInfEvento& e = NovoEventoMDFe(mdfe, teEncerramento);
  e.detEvento.nProt = mdfe.Manifestos().Items(0).MDFe().procMDFe.nProt;
  e.detEvento.dtEnc = EmissorArquivo::Agora().date();
  e.detEvento.cUF = UF;
  e.detEvento.cMun = Cidade;
  return EnviarEvento();
}

TReturnBoolean TEmissorVOZaMDFe::ConsultaServico() {
  TReturnBoolean r;
  TMDFeStatusServico& s = GetVOZaMDFe().WebServices().StatusServico();
  try {
    r.Value = s.Executar();
    r.HasError = !r.Value;
    if (r.HasError) r.Mensage = s.xMotivo;
  } catch (const EVOZaDFeException& e) {
    // The MDF-e component's own exception derives from the common one.
    r.HasError = true;
    r.Mensage = e.Message();
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// ---- factory ----

TEmissorMDFe& TEmissorMDFeFactory::GetEmissorMDFe(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao) {
  return EmissorComum::Escolher<TEmissorMDFe>(
      Conector, QStringLiteral("TEmissorMDFeFactory.GetEmissorMDFe: "), [&](int emissor) -> TEmissorMDFe& {
        switch (emissor) {
          case 0: return TEmissorVOZaMDFe::GetInstance(Conector, TipoOperacao);
          case 1: return TEmissorUniNFeMDFe::GetInstance(Conector, TipoOperacao);
          case 2: return TEmissorVOZaMonitorMDFe::GetInstance(Conector, TipoOperacao);
          default: EmissorComum::EmissorInvalido(emissor);
        }
      });
}
