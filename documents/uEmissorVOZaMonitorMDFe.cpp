#include "documents/uEmissorVOZaMonitorMDFe.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "core/uDTL.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeRetEnvEventoMDFe.h"
#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorComum.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFileInfo>

namespace {

using EmissorArquivo::Caminho;
using EmissorMonitor::Aspas;
using TStatusMonMDFe = EmissorArquivo::TStatusDurante<TVOZaMDFe, TStatusVOZaMDFe, stMDFeIdle>;

int gUltimoStatusMonMDFe = 0;

}  // namespace

TEmissorMDFe& TEmissorVOZaMonitorMDFe::GetInstance(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao) {
  if (!Instancia()) Instancia() = new TEmissorVOZaMonitorMDFe();
  TEmissorMDFe& e = *Instancia();
  if (TipoOperacao != uEmissorMDFe::toEnvioEmail)
    EmissorComum::ChecarPastasMonitor(Conector, {QStringLiteral("Informe a pasta para armazenar as NFe/MDFe enviadas."),
                                                 QStringLiteral("Informe a pasta dos schemas da NFe/MDFe."), QString(), QString()});
  const auto configurar = &TEmissorVOZaMonitorMDFe::Configurar;
  (e.*configurar)(Conector, TipoOperacao);
  gUltimoStatusMonMDFe = 0;
  return e;
}

void TEmissorVOZaMonitorMDFe::LerRetornoEvento(const QString& arquivo) {
  // The monitor names the file; it is taken only as an event answer it can read.
  if (!QFileInfo(arquivo).isFile()) return;
  const QByteArray xml = LerArquivoExterno(arquivo);
  TRetEventoMDFe& retorno = GetVOZaMDFe().WebServices().EnvEvento().EventoRetorno();
  retorno.Leitor.Arquivo = QString::fromUtf8(xml);
  if (retorno.LerXml() && retorno.retEvento.Count() > 0) retorno.retEvento[0].RetInfEvento.XML = xml;
}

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

bool TEmissorVOZaMonitorMDFe::DuplicidadeMDFe() { return gUltimoStatusMonMDFe == 204; }

TReturnInteger TEmissorVOZaMonitorMDFe::CancelarMDFe(const QString& motivo) {
  const QString chave = ChaveUnica();
  const QString falha = ChecarCancelamento(chave.isEmpty() ? 0 : 1, motivo, true);
  if (!falha.isEmpty()) return EmissorComum::FalhaInteira(falha);
  TStatusMonMDFe status(GetVOZaMDFe());
  try {
    status.Mostrar(stMDFeEvento);
    const EmissorMonitor::TResposta resposta = EmissorMonitor::Executar(
        chave + QStringLiteral("-env-canc"),
        QStringLiteral("MDFE.CANCELARMDFE(") + Aspas(chave) + QLatin1Char(',') +
            Aspas(UString::RemoverAcentos(motivo.trimmed())) + QLatin1Char(',') + Aspas(Empresa.CNPJ) + QLatin1Char(')'),
        EmissorMonitor::kSondagens, sRetorno);
    return EmissorMonitor::ResultadoEvento(resposta, QStringLiteral("CANCELAMENTO"), QStringLiteral("CANCELAMENTO"),
                                           QStringLiteral("ERRO AO TENTAR CANCELAR: Tempo de resposta excedido."),
                                           [this](const QString& arquivo) { LerRetornoEvento(arquivo); });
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
    const QString hoje = EmissorArquivo::Agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    const EmissorMonitor::TResposta resposta = EmissorMonitor::Executar(
        chave + QStringLiteral("-env-ence"),
        QStringLiteral("MDFE.ENCERRARMDFE(") + Aspas(chave) + QLatin1Char(',') + Aspas(hoje) + QLatin1Char(',') +
            Aspas(QString::number(Cidade)) + QLatin1Char(',') + Aspas(Empresa.CNPJ) + QLatin1Char(',') + Aspas(nProt) +
            QLatin1Char(')'),
        EmissorMonitor::kSondagens, sRetorno);
    return EmissorMonitor::ResultadoEvento(resposta, QStringLiteral("ENCERRAMENTO"), QStringLiteral("ENCERRAMENTO"),
                                           QStringLiteral("ERRO AO TENTAR ENCERRAMENTO: Tempo de resposta excedido."),
                                           [this](const QString& arquivo) { LerRetornoEvento(arquivo); });
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
}

TReturnBoolean TEmissorVOZaMonitorMDFe::ConsultaServico() {
  TReturnBoolean r;
  TStatusMonMDFe status(GetVOZaMDFe());
  try {
    status.Mostrar(stMDFeStatusServico);
    const EmissorMonitor::TResposta resposta =
        EmissorMonitor::Executar(EmissorArquivo::Carimbo(EmissorArquivo::Agora()) + QStringLiteral("-sta"),
                                 QStringLiteral("MDFe.StatusServico"), EmissorMonitor::kSondagens, sRetorno);
    if (!resposta.chegou) {
      r.Mensage = QString::fromUtf8("ERRO AO TENTAR CONSULTAR SERVIÇO: Tempo de resposta excedido.");
    } else if (resposta.erro) {
      r.Mensage = resposta.texto;
    } else {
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
      EmissorArquivo::AplicarProtocolo(protocolo, m.MDFe().procMDFe, &TProcMDFe::chMDFe);
      m.GerarXML();
    }
    if (resposta.chegou && !resposta.erro) EmissorArquivo::Apagar(xml);
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}
