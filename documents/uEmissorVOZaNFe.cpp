#include "documents/uEmissorVOZaNFe.h"

#include "documents/uEmissorComum.h"
#include "documents/uEmissorUniNFe.h"
#include "documents/uEmissorVOZaMonitor.h"

#include "core/uDTL.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeConsulta.h"
#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeInutilizacao.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeRecepcao.h"
#include "dfe/nfe/VOZaNFeRetRecepcao.h"
#include "dfe/nfe/VOZaNFeStatusServico.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "voza/base/Exception.h"

#include <QtCore/QFileInfo>

using EmissorComum::FalhaInteira;

TEmissorNFe& TEmissorVOZaNFe::GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao) {
  if (!Instancia()) Instancia() = new TEmissorVOZaNFe();
  TEmissorNFe& e = *Instancia();
  if (TipoOperacao != uEmissorNFe::toEnvioEmail)
    EmissorComum::ChecarPastasWebService(
        Conector, {QStringLiteral("Informe a pasta para armazenar as NFe enviadas."),
                   QStringLiteral("Informe a pasta dos schemas da NFe."),
                   QString::fromUtf8("Selecione o caminho do certificado em Manutenção >> Configurações >> NF-e"),
                   QString::fromUtf8("Selecione um certificado em Manutenção >> Configurações >> NF-e")});
  static_cast<TEmissorVOZaNFe&>(e).Configurar(TipoVenda, Conector, TipoOperacao);
  return e;
}

TReturnBoolean TEmissorVOZaNFe::Enviar(int ALote, bool Imprimir, bool Sincrono) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaNFe& nfe = GetVOZaNFe();
  if (ALote <= 0) {
    r.Mensage = QString::fromUtf8("Informe o número do lote.");
    return r;
  }
  if (nfe.NotasFiscais().Count() == 0) {
    r.Mensage = QString::fromUtf8("Adicione no mínimo uma NF-e");
    return r;
  }
  const QString uf = nfe.Configuracoes().WebServices().UF();
  fUltimoSincrono = Sincrono && uf != QLatin1String("SP") && uf != QLatin1String("GO") && uf != QLatin1String("BA");
  bool autorizada = false;
  if (nfe.Enviar(ALote, Imprimir, fUltimoSincrono, false)) autorizada = nfe.NotasFiscais().Items(0).Confirmada();
  r.Value = autorizada;
  r.HasError = !autorizada;
  if (!autorizada) r.Mensage = nfe.WebServices().Enviar().xMotivo;
  return r;
}

bool TEmissorVOZaNFe::DuplicidadeNFe() {
  TVOZaNFe& nfe = GetVOZaNFe();
  return nfe.WebServices().Enviar().cStat == 204 || nfe.WebServices().Retorno().cStat == 204;
}

TReturnBoolean TEmissorVOZaNFe::VerificarNFe() {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  TVOZaNFe& nfe = GetVOZaNFe();
  const EmissorComum::TDigestDesligado digest(nfe.Configuracoes().Geral());
  // The component answers true for any answer it could read: the note is
  // found authorised only when the situation says so.
  const bool consultou = nfe.Consultar(QString());
  r.Value = consultou && TVOZaNFe::CstatConfirmada(nfe.WebServices().Consulta().cStat);
  r.Mensage = nfe.WebServices().Consulta().Msg;
  r.HasError = !r.Value && nfe.WebServices().Consulta().cStat != 217;
  return r;
}

TReturnInteger TEmissorVOZaNFe::CancelarNFe(const QString& motivo) {
  TReturnInteger r = FalhaInteira(QStringLiteral("Erro desconhecido"));
  TVOZaNFe& nfe = GetVOZaNFe();
  if (nfe.NotasFiscais().Count() != 1) return FalhaInteira(QStringLiteral("Informe uma NFe para cancelamento"));
  if (motivo.size() < 15)
    return FalhaInteira(
        QString::fromUtf8("O motivo para cancelamento da NFe deve ter no mínimo 15 caracteres."));
  TEventoNFe& eventos = nfe.EventoNFe();
  eventos.Evento.Clear();
  eventos.idLote = 1;
  pcnEventoNFe::TInfEvento& e = eventos.Evento.New().InfEvento;
  e.versaoEvento = QStringLiteral("1.00");
  e.dhEvento = QDateTime::currentDateTime();
  e.tpEvento = teCancelamento;
  e.detEvento.xJust = motivo;
  if (nfe.EnviarEvento(1)) {
    TRetEventoNFe& retorno = nfe.WebServices().EnvEvento().EventoRetorno();
    if (retorno.retEvento.Count() > 0) {
      const pcnEventoNFe::TRetInfEvento& ri = retorno.retEvento[0].RetInfEvento;
      r = EmissorComum::ResultadoEvento(ri.cStat, ri.xMotivo, true);
    }
  }
  return r;
}

TReturnInteger TEmissorVOZaNFe::CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) {
  TReturnInteger r = FalhaInteira(QStringLiteral("Erro desconhecido"));
  TVOZaNFe& nfe = GetVOZaNFe();
  if (nfe.NotasFiscais().Count() != 1)
    return FalhaInteira(QString::fromUtf8("Informe uma NFe para carta de correção"));
  if (nSeqEvento <= 0)
    return FalhaInteira(QString::fromUtf8("O número seguencial de evento deve ser maior ou igual a um."));
  if (texto.size() < 15 || texto.size() > 1000)
    return FalhaInteira(QString::fromUtf8("O texto deve conter no mínimo 15 e no máximo 1000 caracteres."));
  NotaFiscal& nota = nfe.NotasFiscais().Items(0);
  TEventoNFe& eventos = nfe.EventoNFe();
  eventos.Evento.Clear();
  eventos.idLote = 1;
  pcnEventoNFe::TInfEvento& e = eventos.Evento.New().InfEvento;
  e.versaoEvento = QStringLiteral("1.00");
  e.chNFe = nota.NumID();
  e.CNPJ = nota.NFe().Emit.CNPJCPF;
  e.dhEvento = QDateTime::currentDateTime();
  e.tpEvento = teCCe;
  e.nSeqEvento = nSeqEvento;
  e.detEvento.xCorrecao = texto;
  e.detEvento.SetxCondUso(QString());
  if (nfe.EnviarEvento(1)) {
    TRetEventoNFe& retorno = nfe.WebServices().EnvEvento().EventoRetorno();
    if (retorno.retEvento.Count() > 0) {
      const pcnEventoNFe::TRetInfEvento& ri = retorno.retEvento[0].RetInfEvento;
      r = EmissorComum::ResultadoEvento(ri.cStat, ri.xMotivo, false);
    }
  }
  return r;
}

TReturnBoolean TEmissorVOZaNFe::InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo,
                                                    int ASerie, int ANumeroInicial, int ANumeroFinal) {
  TReturnBoolean r;
  r.Mensage = QStringLiteral("Erro desconhecido");
  auto falha = [&r](const char* m) {
    r.Mensage = QString::fromUtf8(m);
    return r;
  };
  if (ACNPJ.isEmpty()) return falha("Informe o CNPJ.");
  if (AJustificativa.isEmpty()) return falha("Informe a Justificativa.");
  if (AModelo <= 54) return falha("Informe o Modelo.");
  if (ASerie < 0) return falha("Informe a Série.");
  if (ANumeroInicial <= 0 || ANumeroFinal <= 0)
    return falha(ANumeroInicial > 0 ? "Informe o número final." : "Informe o número inicial.");
  TNFeInutilizacao& s = GetVOZaNFe().WebServices().Inutilizacao();
  s.CNPJ = ACNPJ;
  s.SetJustificativa(AJustificativa);
  s.Ano = QDate::currentDate().year() % 100;
  s.Modelo = AModelo;
  s.Serie = ASerie;
  s.NumeroInicial = ANumeroInicial;
  s.NumeroFinal = ANumeroFinal;
  r.Value = s.Executar();
  r.HasError = !r.Value;
  if (r.HasError) r.Mensage = s.xMotivo;
  return r;
}

TReturnBoolean TEmissorVOZaNFe::ConsultaServico() {
  TReturnBoolean r;
  TNFeStatusServico& s = GetVOZaNFe().WebServices().StatusServico();
  try {
    r.Value = s.Executar();
    r.HasError = !r.Value;
    if (r.HasError) r.Mensage = s.xMotivo;
  } catch (const EVOZaDFeException& e) {
    r.HasError = true;
    r.Mensage = e.Message();
  } catch (const std::exception& e) {
    throw Exception(MensagemDe(e));
  }
  return r;
}

// ---- factory ----

TEmissorNFe& TEmissorNFeFactory::GetEmissorNFe(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector,
                                               uEmissorNFe::TTipoOperacao TipoOperacao) {
  return EmissorComum::Escolher<TEmissorNFe>(
      Conector, QStringLiteral("TEmissorNFeFactory.GetEmissorNFe: "), [&](int emissor) -> TEmissorNFe& {
        switch (emissor) {
          case 0: return TEmissorVOZaNFe::GetInstance(TipoVenda, Conector, TipoOperacao);
          case 1: return TEmissorUniNFe::GetInstance(TipoVenda, Conector, TipoOperacao);
          case 2: return TEmissorVOZaMonitor::GetInstance(TipoVenda, Conector, TipoOperacao);
          default: EmissorComum::EmissorInvalido(emissor);
        }
      });
}
