/*
 * Issues, cancels, closes and queries an MDF-e by handing command lines to the outside monitor
 * program and turning its answers into the emitter's result types. The command functions put up a
 * status display, build a quoted command, pass it to the EmissorMonitor helpers and rethrow a
 * std::exception as the program's own Exception. Cancelling, closing and settling a pending event
 * share one event description, whose callbacks query the manifest's situation and read the event
 * file. GetInstance must configure the singleton before use, and the key-based operations work on
 * the first manifest loaded in the shared component.
 */
#include "documents/uEmissorVOZaMonitorMDFe.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uDTL.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "dfe/pcnConversao.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "documents/uEnviosNFe.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFileInfo>

namespace {

using EmissorArquivo::Caminho;
using EmissorMonitor::Aspas;
using TStatusMonMDFe = EmissorArquivo::TStatusDurante<TVOZaMDFe, TStatusVOZaMDFe, stMDFeIdle>;

// Status code left by the last send answer, kept outside the object so that DuplicidadeMDFe can be
// asked after Enviar has returned. Both GetInstance and Enviar set it back to 0.
int gUltimoStatusMonMDFe = 0;

}  // namespace

TEmissorMDFe& TEmissorVOZaMonitorMDFe::GetInstance(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao) {
  // The instance is created once and then reused, but the steps below run on each call, so a new
  // connection or operation type takes effect on the existing object.
  if (!Instancia()) Instancia() = new TEmissorVOZaMonitorMDFe();
  TEmissorMDFe& e = *Instancia();
  // Mailing a stored document needs no exchange with the monitor, so missing folders must not
  // block it.
  if (TipoOperacao != uEmissorMDFe::toEnvioEmail)
    EmissorComum::ChecarPastasMonitor(Conector, {QStringLiteral("Informe a pasta para armazenar as NFe/MDFe enviadas."),
                                                 QStringLiteral("Informe a pasta dos schemas da NFe/MDFe."), QString(), QString()});
  // Naming Configurar through this class gives a member pointer that can be applied to a base
  // reference even where Configurar is protected; a direct e.Configurar(...) would then not
  // compile.
  const auto configurar = &TEmissorVOZaMonitorMDFe::Configurar;
  (e.*configurar)(Conector, TipoOperacao);
  gUltimoStatusMonMDFe = 0;
  return e;
}

// Clears the held event answer first, so each early return leaves none and an event from a
// previous operation cannot be mistaken for this one. The sequence checked is 1, the same number
// EventoDoManifesto gives its events.
void TEmissorVOZaMonitorMDFe::LerRetornoEvento(const QString& arquivo, int tipo) {
  TRetEventoMDFe& retorno = GetVOZaMDFe().WebServices().EnvEvento().EventoRetorno();
  retorno.retEvento.Clear();
  // The monitor names the file; it is taken only as an event answer it can
  // read that registers this event of this manifest.
  if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile() || GetVOZaMDFe().Manifestos().Count() == 0) return;
  const QByteArray xml = LerArquivoExterno(arquivo);
  if (EmissorArquivo::EventoRegistrado(QString::fromUtf8(xml), GetVOZaMDFe().Manifestos().Items(0).NumID(),
                                       QString::number(tipo), 1, QStringLiteral("MDFe"))
          .isEmpty())
    return;
  // The reader gets decoded text, while the bytes as read from the file are kept as the event's
  // XML. If reading fails or finds no event, the list is cleared again so that no half-read answer
  // remains.
  retorno.Leitor.Arquivo = QString::fromUtf8(xml);
  if (retorno.LerXml() && retorno.retEvento.Count() > 0)
    retorno.retEvento[0].RetInfEvento.XML = xml;
  else
    retorno.retEvento.Clear();
}

// Fills in what cancelling and closing have in common; nome and comando stay empty until the
// caller sets them. For teCancelamento, secao is "CANCELAMENTO" and the outcome texts become
// "CANCELAMENTO HOMOLOGADO" and "CANCELAMENTO RECUSADO". The callbacks capture this, so the event
// must not outlive the emitter.
EmissorMonitor::TEventoMonitor TEmissorVOZaMonitorMDFe::EventoDoManifesto(TpcnTpEvento tipo, const QString& texto) {
  const bool cancelamento = tipo == teCancelamento;
  const int codigo = TpEventoToStr(tipo).toInt();
  EmissorMonitor::TEventoMonitor ev;
  ev.chave = ChaveUnica();
  ev.tipo = codigo;
  ev.seq = 1;
  ev.texto = texto;
  ev.secao = cancelamento ? QStringLiteral("CANCELAMENTO") : QStringLiteral("ENCERRAMENTO");
  ev.homologado = ev.secao + QStringLiteral(" HOMOLOGADO");
  ev.recusado = ev.secao + QStringLiteral(" RECUSADO");
  ev.tempoExcedido = cancelamento ? QStringLiteral("ERRO AO TENTAR CANCELAR: Tempo de resposta excedido.")
                                  : QStringLiteral("ERRO AO TENTAR ENCERRAMENTO: Tempo de resposta excedido.");
  // Duplicate (631) or a cancelled manifest (218).
  ev.jaExiste = [cancelamento](int cStat) { return cStat == 631 || (cancelamento && cStat == 218); };
  ev.qual = (cancelamento ? QStringLiteral("o cancelamento") : QStringLiteral("o encerramento")) +
            QStringLiteral(" do MDF-e ") + ev.chave;
  // Copied so that the callback owns its key; a reference to the local ev would dangle once the
  // function returns.
  const QString chave = ev.chave;
  ev.consultar = [this, chave] {
    // The monitor asks by the manifest a file holds: the loaded one is put
    // there when no file is.
    const QString xml = Caminho(Empresa.Aguardando, chave + QStringLiteral("-mdfe.xml"));
    // Remembers whether this query created the file, because only then may it be deleted
    // afterwards. A file found here, such as one left by a send without an answer, is used as it
    // is and stays.
    const bool escrito = !QFileInfo::exists(xml);
    if (escrito) GetVOZaMDFe().Manifestos().GravarXML(xml);
    TStatusMonMDFe status(GetVOZaMDFe());
    status.Mostrar(stMDFeConsulta);
    EmissorMonitor::TResposta r =
        EmissorMonitor::Executar(chave + QStringLiteral("-ped-sit"),
                                 QStringLiteral("MDFE.CONSULTARMDFE(") + Aspas(xml) + QLatin1Char(')'),
                                 EmissorMonitor::kSondagens, sRetorno);
    if (escrito) EmissorArquivo::Apagar(xml);
    return r;
  };
  ev.lerRetorno = [this, codigo](const QString& arquivo) { LerRetornoEvento(arquivo, codigo); };
  ev.tomado = [this](QString& nProt, QString& xml) {
    TRetEventoMDFe& retorno = GetVOZaMDFe().WebServices().EnvEvento().EventoRetorno();
    // Both outputs are emptied before the check, so empty strings tell the caller that no event
    // answer is held.
    nProt.clear();
    xml.clear();
    if (retorno.retEvento.Count() == 0) return;
    nProt = retorno.retEvento[0].RetInfEvento.nProt;
    xml = QString::fromUtf8(retorno.retEvento[0].RetInfEvento.XML);
  };
  return ev;
}

// Settles an event recorded earlier without composing a new command: the description carries
// neither nome nor comando, and its text is empty because the recorded one comes back in texto.
TReturnInteger TEmissorVOZaMonitorMDFe::ResolverEventoPendente(TpcnTpEvento tipo) {
  if (ChaveUnica().isEmpty()) return EmissorComum::FalhaInteira(QStringLiteral("Informe um MDFe para verificar"));
  TStatusMonMDFe status(GetVOZaMDFe());
  try {
    TEventosNFe eventos(Conector());
    const EmissorMonitor::TEventoMonitor ev = EventoDoManifesto(tipo, QString());
    QString texto;
    const TReturnInteger r = EmissorMonitor::ResolverEvento(eventos, ev, texto);
    // Only a settled cancellation has a justification to hand on; for a closing the recorded text
    // is state and city, so fTextoEvento is left alone.
    if (!r.HasError && r.Value > 0 && tipo == teCancelamento) fTextoEvento = texto;
    return r;
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

// Both parameters are ignored; the options in the command are fixed.
TReturnBoolean TEmissorVOZaMonitorMDFe::Enviar(int, bool) {
  TReturnBoolean r;
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  if (mdfe.Manifestos().Count() == 0 || !EmissorArquivo::ChaveValida(mdfe.Manifestos().Items(0).NumID())) {
    r.Mensage = QString::fromUtf8("Adicione no mínimo um MDF-e");
    return r;
  }
  // A refusal of an earlier manifest says nothing about this one.
  gUltimoStatusMonMDFe = 0;
  TStatusMonMDFe status(mdfe);
  try {
    status.Mostrar(stMDFeRecepcao);
    const QString chave = mdfe.Manifestos().Items(0).NumID();
    const QString xml = Caminho(Empresa.Aguardando, chave + QStringLiteral("-mdfe.xml"));
    // The file is written through a callback, so EnviarDocumento decides when that happens. Any
    // older copy is removed first, so the command cannot name a stale manifest.
    const EmissorMonitor::TResposta resposta = EmissorMonitor::EnviarDocumento(
        chave + QStringLiteral("-mdfe"),
        [&] {
          EmissorArquivo::Apagar(xml);
          mdfe.Manifestos().GravarXML(xml);
        },
        QStringLiteral("MDFE.ENVIARMDFe(") + Aspas(xml) + QStringLiteral(",1,1,0,1)"), sRetorno);
    if (EmissorMonitor::LerEnvio(resposta, SecaoManifesto(),
                                 QStringLiteral("ERRO AO EMITIR MANIFESTO: Tempo de resposta excedido."),
                                 gUltimoStatusMonMDFe, r)) {
      // Loading the file replaces the whole result, so the monitor's message is saved first and
      // put back only if loading has nothing to say. The file is deleted only on this path; after
      // a refusal or a time-out it stays in Aguardando.
      const QString mensagem = r.Mensage;
      r = LerArquivoXML(xml);
      if (r.Mensage.isEmpty()) r.Mensage = mensagem;
      EmissorArquivo::Apagar(xml);
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// True after a send answered with 204 (duplicate), until the next send or GetInstance resets the
// code.
bool TEmissorVOZaMonitorMDFe::DuplicidadeMDFe() { return gUltimoStatusMonMDFe == 204; }

TReturnInteger TEmissorVOZaMonitorMDFe::CancelarMDFe(const QString& motivo) {
  const QString chave = ChaveUnica();
  // An empty key is passed as a count of 0 manifests, otherwise 1, so the shared check also covers
  // the case of nothing loaded.
  const QString falha = ChecarCancelamento(chave.isEmpty() ? 0 : 1, motivo, true);
  if (!falha.isEmpty()) return EmissorComum::FalhaInteira(falha);
  TStatusMonMDFe status(GetVOZaMDFe());
  try {
    status.Mostrar(stMDFeEvento);
    // The same trimmed, unaccented text goes into the command and into the event description, so
    // the record matches what the monitor was given.
    const QString justificativa = UString::RemoverAcentos(motivo.trimmed());
    EmissorMonitor::TEventoMonitor ev = EventoDoManifesto(teCancelamento, justificativa);
    ev.nome = chave + QStringLiteral("-env-canc");
    ev.comando = QStringLiteral("MDFE.CANCELARMDFE(") + Aspas(chave) + QLatin1Char(',') + Aspas(justificativa) +
                 QLatin1Char(',') + Aspas(Empresa.CNPJ) + QLatin1Char(')');
    fTextoEvento = justificativa;
    TEventosNFe eventos(Conector());
    return EmissorMonitor::EnviarEvento(eventos, ev, sRetorno, fTextoEvento);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

TReturnInteger TEmissorVOZaMonitorMDFe::EncerrarMDFe(int UF, int Cidade) {
  const QString chave = ChaveUnica();
  const QString falha = ChecarEncerramento(chave.isEmpty() ? 0 : 1, UF, Cidade);
  if (!falha.isEmpty()) return EmissorComum::FalhaInteira(falha);
  TStatusMonMDFe status(GetVOZaMDFe());
  try {
    status.Mostrar(stMDFeEvento);
    // The state is not sent: the monitor takes it from the city.
    const QString nProt = GetVOZaMDFe().Manifestos().Items(0).MDFe().procMDFe.nProt;
    // The closing date is the current day written as day/month/year, for example 17/12/2026.
    const QString hoje = EmissorArquivo::Agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    // Recorded as the other transports record a closing: state and city.
    EmissorMonitor::TEventoMonitor ev = EventoDoManifesto(teEncerramento, QStringLiteral("%1/%2").arg(UF).arg(Cidade));
    ev.nome = chave + QStringLiteral("-env-ence");
    ev.comando = QStringLiteral("MDFE.ENCERRARMDFE(") + Aspas(chave) + QLatin1Char(',') + Aspas(hoje) + QLatin1Char(',') +
                 Aspas(QString::number(Cidade)) + QLatin1Char(',') + Aspas(Empresa.CNPJ) + QLatin1Char(',') +
                 Aspas(nProt) + QLatin1Char(')');
    // A closing has no justification, so the text of an earlier cancellation is dropped and the
    // event's text goes to a local variable instead.
    fTextoEvento.clear();
    QString texto;
    TEventosNFe eventos(Conector());
    return EmissorMonitor::EnviarEvento(eventos, ev, sRetorno, texto);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

TReturnBoolean TEmissorVOZaMonitorMDFe::ConsultaServico() {
  TReturnBoolean r;
  TStatusMonMDFe status(GetVOZaMDFe());
  try {
    status.Mostrar(stMDFeStatusServico);
    // A service query has no key to name its files by, so a time stamp takes its place.
    const EmissorMonitor::TResposta resposta =
        EmissorMonitor::Executar(EmissorArquivo::Carimbo(EmissorArquivo::Agora()) + QStringLiteral("-sta"),
                                 QStringLiteral("MDFe.StatusServico"), EmissorMonitor::kSondagens, sRetorno);
    if (!resposta.chegou) {
      r.Mensage = QString::fromUtf8("ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido.");
    } else if (resposta.erro) {
      r.Mensage = resposta.texto;
    } else {
      // Only 107 counts as in operation. Another code, or an answer without a STATUS section,
      // gives Value false and HasError true, with XMotivo as the message.
      r.Value = resposta.ini->ReadString(QStringLiteral("STATUS"), QStringLiteral("CStat")) == QLatin1String("107");
      r.HasError = !r.Value;
      r.Mensage = resposta.ini->ReadString(QStringLiteral("STATUS"), QStringLiteral("XMotivo"));
    }
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

TReturnBoolean TEmissorVOZaMonitorMDFe::VerificarMDFe() {
  TReturnBoolean r;
  const QString chave = ChaveUnica();
  if (chave.isEmpty()) {
    r.Mensage = QStringLiteral("Informe um MDFe para verificar");
    return r;
  }
  TVOZaMDFe& mdfe = GetVOZaMDFe();
  TStatusMonMDFe status(mdfe);
  try {
    status.Mostrar(stMDFeConsulta);
    Manifesto& m = mdfe.Manifestos().Items(0);
    const QString xml = Caminho(Empresa.Aguardando, chave + QStringLiteral("-mdfe.xml"));
    const EmissorMonitor::TResposta resposta =
        EmissorMonitor::Executar(chave + QStringLiteral("-ped-sit"),
                                 QStringLiteral("MDFE.CONSULTARMDFE(") + Aspas(xml) + QLatin1Char(')'),
                                 EmissorMonitor::kSondagens, sRetorno);
    EmissorArquivo::TProtocoloLido protocolo;
    if (EmissorMonitor::LerSituacao(resposta, QStringLiteral("chMDFe"),
                                    QStringLiteral("ERRO AO TENTAR VERIFICAR MDFE: Tempo de resposta excedido."), r, protocolo)) {
      status.Mostrar(stMDFeRetRecepcao);
      // The protocol goes into the loaded manifest first and the XML is generated afterwards; in
      // the reverse order the text would lack the protocol. The member pointer tells the shared
      // helper which field holds the key.
      EmissorArquivo::AplicarProtocolo(protocolo, m.MDFe().procMDFe, &TProcMDFe::chMDFe);
      m.GerarXML();
    }
    // After a time-out or an error text the file is kept, so the manifest can be asked for again
    // with it.
    if (resposta.chegou && !resposta.erro) EmissorArquivo::Apagar(xml);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}
