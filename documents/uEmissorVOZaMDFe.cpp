/*
 * Drives the MDF-e operations through one shared component and turns each outcome into a return
 * record. Cancels and closings share a path: NovoEventoMDFe puts a single event in the component's
 * batch, EnviarEvento reads it back, and EnviarEventoRegistrado runs it with the callbacks that
 * Passos supplies. The batch, the service objects and fTextoEvento hold state between calls, so
 * the event must be built before EnviarEvento runs.
 */
#include "documents/uEmissorVOZaMDFe.h"

#include "core/UConstantes.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "dfe/pcnConversao.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "documents/uEmissorUniNFeMDFe.h"
#include "documents/uEmissorVOZaMonitorMDFe.h"
#include "voza/base/Exception.h"

namespace {

// A new event of the component's batch (emptied first, batch 1).
TInfEvento& NovoEventoMDFe(TVOZaMDFe& mdfe, TpcnTpEvento tipo) {
  // Emptying the batch first keeps the new event at index 0, where EnviarEvento and the Refazer
  // step look for it. The caller fills in detEvento through the returned reference, which must not
  // be kept past the next Clear.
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
  // The object is made once and reused, while Configurar below runs on every call, so a later call
  // with another connection or operation reconfigures the same instance.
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
  // This text stays in place on success too, so a caller looks at Value or HasError before showing
  // Mensage.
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
  // A true from the component is not enough: the first manifest must also be confirmed, and it
  // alone decides the result.
  if (mdfe.Enviar(ALote, Imprimir, false)) confirmado = mdfe.Manifestos().Items(0).Confirmado();
  r.Value = confirmado;
  r.HasError = !confirmado;
  if (!confirmado) r.Mensage = mdfe.WebServices().Enviar().xMotivo;
  return r;
}

bool TEmissorVOZaMDFe::DuplicidadeMDFe() {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  // A duplicate can be answered when the batch is received or when its result is fetched, so both
  // statuses are read. They are what the last calls left behind, hence this is to be asked right
  // after Enviar.
  return mdfe.WebServices().Enviar().cStat == 204 || mdfe.WebServices().Retorno().cStat == 204;
}

TReturnBoolean TEmissorVOZaMDFe::VerificarMDFe() {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  // Keeps the digest check off until the function returns, even by an exception. It needs a name:
  // an unnamed temporary would end on this very line.
  const EmissorComum::TDigestDesligado digest(mdfe.Configuracoes().Geral());
  // The component answers true for any answer it could read: the manifest
  // is found authorised only when the situation says so.
  const bool consultou = mdfe.Consultar(QString());
  TMDFeConsulta& consulta = mdfe.WebServices().Consulta();
  r.Value = consultou && TVOZaMDFe::cStatConfirmado(consulta.cStat);
  r.Mensage = consulta.Msg;
  // 217 is the one unconfirmed status that is no error: the caller gets Value false with HasError
  // false, and Mensage still holds the answer's text.
  r.HasError = !r.Value && consulta.cStat != 217;
  return r;
}

namespace {

// Used both for events found in a situation query and for answers to a send, so a code added here
// changes both.
bool EventoMDFeRegistrado(int cStat) { return cStat == 135 || cStat == 136 || cStat == 155; }

}  // namespace

int TEmissorVOZaMDFe::EventoNaSefaz(const QString& chave, TpcnTpEvento tipo, QString& motivo) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  TMDFeConsulta& consulta = mdfe.WebServices().Consulta();
  try {
    consulta.SetMDFeChave(chave);
    const EmissorComum::TDigestDesligado digest(mdfe.Configuracoes().Geral());
    consulta.Executar();
  } catch (const std::exception& e) {
    motivo = MensagemDe(e);
    // An exception ends the search only when no status was read. With a positive cStat the answer
    // did arrive, and its events are still examined below.
    if (consulta.cStat <= 0) return -1;
  }
  // Must be -1 and not 0: 0 claims that the authority does not hold the event, which such an
  // answer cannot show.
  if (consulta.cStat <= 0 || EmissorComum::ConsultaSemSituacao(consulta.cStat)) return -1;
  for (int i = 0; i < consulta.procEventoMDFe().Count(); ++i) {
    const TRetEventoMDFe& proc = consulta.procEventoMDFe()[i].RetEventoMDFe;
    for (int j = 0; j < proc.retEvento.Count(); ++j) {
      const TRetInfEvento& ri = proc.retEvento[j].RetInfEvento;
      // Kind, key and status must all match. When a closing is sought, a registered cancel of the
      // same manifest is passed over.
      if (ri.tpEvento != tipo || ri.chMDFe != chave || !EventoMDFeRegistrado(ri.cStat)) continue;
      // The event found is copied to where the answer to a send would be, so the Tomar step reads
      // index 0 the same way in both cases.
      TRetEventoMDFe& retorno = mdfe.WebServices().EnvEvento().EventoRetorno();
      retorno.retEvento.Clear();
      TRetInfEvento& tomado = retorno.retEvento.New().RetInfEvento;
      tomado = ri;
      const QString texto = QString::fromUtf8(proc.XML).trimmed();
      // The XML must end up with a procEventoMDFe root: text that already starts with it is kept,
      // anything else is wrapped.
      tomado.XML = (texto.startsWith(QLatin1String("<procEventoMDFe"))
                        ? texto
                        : QStringLiteral("<procEventoMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") +
                              texto + QStringLiteral("</procEventoMDFe>"))
                       .toUtf8();
      // The registered reason replaces the one typed for this attempt, since the two may differ.
      if (tipo == teCancelamento) fTextoEvento = proc.InfEvento.detEvento.xJust;
      motivo = ri.xMotivo;
      return ri.cStat;
    }
  }
  return 0;
}

// The steps run after this method has returned, so kind, key and text are captured by value. The
// component is captured by reference and must outlive them.
TPassosEvento TEmissorVOZaMDFe::Passos(TpcnTpEvento tipo, const QString& chave, const QString& texto) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  TMDFeEnvEvento& servico = mdfe.WebServices().EnvEvento();
  TPassosEvento passos;
  passos.NaSefaz = [this, chave, tipo](QString& motivo) { return EventoNaSefaz(chave, tipo, motivo); };
  // The query took the event's place in the component: it is built again.
  passos.Refazer = [&mdfe] {
    // Only the date is renewed. The count is tested because ResolverEventoPendente gets here
    // without building an event.
    if (mdfe.EventoMDFe().Evento.Count() > 0) mdfe.EventoMDFe().Evento[0].InfEvento.dhEvento = EmissorArquivo::Agora();
  };
  passos.Enviar = [&mdfe, &servico](QString& motivo) {
    QString falha;
    try {
      mdfe.EnviarEvento(1);
    } catch (const std::exception& e) {
      falha = MensagemDe(e);
    }
    TRetEventoMDFe& retorno = servico.EventoRetorno();
    // The event's own status wins over the batch's, and without either the result is -1 with the
    // exception's text. A batch status of 135 with no event answer becomes 0 below.
    int cStat = servico.cStat > 0 ? servico.cStat : -1;
    motivo = servico.cStat > 0 ? servico.xMotivo : falha;
    if (retorno.retEvento.Count() > 0 && retorno.retEvento[0].RetInfEvento.cStat > 0) {
      cStat = retorno.retEvento[0].RetInfEvento.cStat;
      motivo = retorno.retEvento[0].RetInfEvento.xMotivo;
    } else if (EventoMDFeRegistrado(cStat)) {
      // A batch status without the event's answer says nothing of it.
      cStat = 0;
    }
    return cStat;
  };
  passos.Registra = &EventoMDFeRegistrado;
  // Duplicate (631) or a cancelled manifest (218): what the authority holds
  // says what came of it.
  passos.JaExiste = [tipo](int cStat) { return cStat == 631 || (tipo == teCancelamento && cStat == 218); };
  passos.Tomar = [this, &servico, tipo, texto](int cStat, const QString& motivo) {
    // Index 0 relies on a registered code: Enviar and EventoNaSefaz give one only when an event
    // answer is there.
    const TRetInfEvento& ri = servico.EventoRetorno().retEvento[0].RetInfEvento;
    return TEventoTomado{tipo == teCancelamento ? fTextoEvento : texto, ri.nProt, QString::fromUtf8(ri.XML),
                         EmissorComum::ResultadoEvento(cStat, motivo, true)};
  };
  passos.SemResposta = [tipo, chave](const QString& motivo) {
    return EmissorComum::FalhaInteira(
        QString::fromUtf8("A SEFAZ não respondeu sobre %1 do MDF-e %2, enviado antes sem resposta%3. Nada foi enviado "
                          "de novo: o evento continua pendente até a SEFAZ dizer o que tem. Tente outra vez em alguns "
                          "minutos.")
            .arg(tipo == teCancelamento ? QStringLiteral("o cancelamento") : QStringLiteral("o encerramento"), chave,
                 motivo.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + motivo.trimmed() + QLatin1Char(')')));
  };
  passos.Recusado = [](int cStat, const QString& motivo) {
    // Zero or less means there is no authority code to report, so only the text goes back; a
    // refusal such as 631 keeps its code.
    if (cStat <= 0)
      return EmissorComum::FalhaInteira(motivo.trimmed().isEmpty() ? QStringLiteral("Erro desconhecido") : motivo);
    return EmissorComum::ResultadoEvento(cStat, motivo, true);
  };
  return passos;
}

TReturnInteger TEmissorVOZaMDFe::EnviarEvento() {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  const TInfEvento& evento = mdfe.EventoMDFe().Evento[0].InfEvento;
  const TpcnTpEvento tipo = evento.tpEvento;
  const QString chave = mdfe.Manifestos().Items(0).NumID();
  const int codigo = TpEventoToStr(tipo).toInt();
  // The text recorded with the event: the reason for a cancel, or state and city for a closing,
  // such as "35/3550308".
  const QString texto = tipo == teCancelamento
                            ? evento.detEvento.xJust
                            : QStringLiteral("%1/%2").arg(evento.detEvento.cUF).arg(evento.detEvento.cMun);
  fTextoEvento = tipo == teCancelamento ? texto : QString();
  TEventosNFe eventos(Conector());
  return EnviarEventoRegistrado(eventos, chave, codigo, 1, texto, Passos(tipo, chave, texto));
}

TReturnInteger TEmissorVOZaMDFe::ResolverEventoPendente(TpcnTpEvento tipo) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  if (mdfe.Manifestos().Count() != 1) return EmissorComum::FalhaInteira(QStringLiteral("Informe um MDFe para verificar"));
  const QString chave = mdfe.Manifestos().Items(0).NumID();
  fTextoEvento.clear();
  TEventosNFe eventos(Conector());
  // The :: is needed, as the plain name would find this member. The text is empty because nothing
  // was typed now; a cancel's reason comes from fTextoEvento once EventoNaSefaz finds it.
  return ::ResolverEventoPendente(eventos, chave, TpEventoToStr(tipo).toInt(), 1, Passos(tipo, chave, QString()));
}

TReturnInteger TEmissorVOZaMDFe::CancelarMDFe(const QString& motivo) {
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  // Checked before the event is built, so a refused call leaves the batch as it was.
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
  // The closing carries the manifest's authorisation protocol, so procMDFe must already be filled,
  // by a send or by loading.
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
    // Errors of other kinds are not turned into a result: they go on to the caller as Exception.
    throw Exception(MensagemDe(e));
  }
  return r;
}

// ---- factory ----

TEmissorMDFe& TEmissorMDFeFactory::GetEmissorMDFe(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao) {
  // The lambda names its return type because deduction would drop the reference. EmissorInvalido
  // must not return, as that branch has no emitter to give.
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
