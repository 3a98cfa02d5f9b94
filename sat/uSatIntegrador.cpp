/*
 * Runs the SAT operations through the integrator: the component sends the request, VOZaIntegrador1
 * holds the raw answers, TSatIntegradorStatus turns them into a response record, and the return
 * code decides success. Operations wrapped in Padrao report an error in Resposta instead of
 * raising it. Sales carry one more state, the session number of a send that got no usable answer,
 * kept in the station's settings. While it is above zero, EnviarVenda asks for that session's
 * result before it sends anything, so that one sale does not become two coupons.
 */
#include "sat/uSatIntegrador.h"

#include "core/Dialogos.h"
#include "dfe/VOZaIntegrador.h"
#include "sat/VOZaSAT.h"
#include "sat/VOZaSATExtratoESCPOS.h"
#include "sat/VOZaSATExtratoFortes.h"
#include "sat/uSatComum.h"
#include "sat/uSatIntegradorStatus.h"
#include "devices/UMiniImpressora.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QLocale>

using uSatComum::GravarRetornoVenda;
using uSatComum::MontarCFe;
using uSatComum::MontarCFeTeste;
using uSatComum::TextoResposta;
using uSatComum::ValidarArquivoExistente;
using uSatComum::ValidarAssinatura;
using uSatComum::ValidarCNPJEmitente;
using uSatComum::ValidarCNPJSoftwareHouse;
using uSatComum::ValidarCodigosAtivacao;
using uSatComum::ValidarNomeArquivo;
using uSatComum::ValidarUF;
using uSatComum::ValidarVenda;
using uSatComum::XMLParaIntegrador;

// Clears the app message beside the QR code in the receipt that suits the configured printer,
// spooler or ESC/POS. Each receipt object is tested first because it may not exist, and other
// printers leave both untouched.
TSatIntegrador::TSatIntegrador() {
  switch (TConfigIni::GetInstance()->MiniImpressora().Fabricante()) {
    case impSpooler:
    case impElginSpooler:
      if (VOZaSATExtratoFortes1) VOZaSATExtratoFortes1->MsgAppQRCode.clear();
      break;
    case impBematechPOS:
    case impEpsonPOS:
    case impDarumaPOS:
    case impElginPOS:
    case impTancaPOS:
      if (VOZaSATExtratoESCPOS1) VOZaSATExtratoESCPOS1->MsgAppQRCode.clear();
      break;
    default:
      break;
  }
  // The component gets a bare pointer; VOZaIntegrador1 stays the owner and must outlive the
  // component's use of it.
  VOZaSAT1->SetIntegrador(VOZaIntegrador1.get());
}

std::shared_ptr<ISat> TSatIntegrador::GetInstance() {
  return InstanciaOuNova([] { return new TSatIntegrador(); });
}

// Runs one operation under the hourglass cursor. Resposta is cleared first, so that no code or
// message of the previous operation is taken for this one. An Exception becomes its message plus
// the value Falha, but whatever code Chamada had already put in Resposta stays. Exceptions of
// other types pass through to the caller.
template <class R, class F>
R TSatIntegrador::Padrao(R Falha, F&& Chamada) {
  Resposta.Clear();
  TCursorAmpulheta cursor;
  try {
    return Chamada();
  } catch (const Exception& e) {
    Resposta.MensagemRetorno = e.Message();
    return Falha;
  }
}

// The qualified name is needed: inside the class the plain name finds this method, not the
// function of uSatComum. Code 8000 gives "08000", a blank and the message.
QString TSatIntegrador::TextoResposta() const {
  return uSatComum::TextoResposta(Resposta.CodigoDeRetorno, Resposta.MensagemRetorno);
}

// An error while asking counts as not active, since Padrao turns it into false; the reason stays
// in Resposta.
bool TSatIntegrador::Ativo() {
  return Padrao(false, [&] {
    VOZaSAT1->ConsultarSAT();
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return Resposta.CodigoDeRetorno == 8000;
  });
}

// The result of Padrao is dropped on purpose here: success and failure alike reach the caller
// through the text made from Resposta.
QString TSatIntegrador::AtualizarSoftwareSAT() {
  Padrao(0, [&] {
    VOZaSAT1->AtualizarSoftwareSAT();
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
  return TextoResposta();
}

// Cancels the sale in the named file or, with an empty name, the CF-e the component already holds.
// The cancellation is derived from that CF-e, so the loading must come first. The request is
// archived before it is sent, and return code 7000 alone counts as cancelled.
bool TSatIntegrador::Cancelar(const QString& NomeArquivo) {
  return Padrao(false, [&] {
    if (!NomeArquivo.isEmpty()) VOZaSAT1->CFe().LoadFromFile(NomeArquivo);
    VOZaSAT1->CFe2CFeCanc();
    SalvarXML(VOZaSAT1->CFeCanc().GerarXML(true), QString(), 1);
    VOZaSAT1->CancelarUltimaVenda();
    Resposta = TSatIntegradorStatus::RetornoVendaCancelamento(VOZaIntegrador1->Respostas());
    if (Resposta.CodigoDeRetorno != 7000) return false;
    TCFeCanc& canc = VOZaSAT1->CFeCanc();
    // Replaces the request in the model with the document the MF-e returned, so that the archived
    // XML and its date come from the answer. The file goes under the ID of the cancelled sale.
    canc.SetXMLString(Resposta.Dados.toUtf8());
    SalvarXML(canc.AsXMLString(), VOZaSAT1->CFe().infCFe.ID, 2, canc.ide.dEmi());
    return true;
  });
}

QString TSatIntegrador::ConsultarNumeroSessao(int Numero) {
  Padrao(0, [&] {
    // Refused inside Padrao, so zero or a negative number comes back as text and not as an
    // exception.
    if (Numero <= 0) throw ESat(QStringLiteral("Informe no número da sessão."));
    VOZaSAT1->ConsultarNumeroSessao(Numero);
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
  return TextoResposta();
}

QString TSatIntegrador::ConsultarSat() {
  Padrao(0, [&] {
    VOZaSAT1->ConsultarSAT();
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
  return TextoResposta();
}

// Zero means that no sale is pending. Being in the station's settings and not in this object, the
// number is still found after the instance is deleted and made again.
int TSatIntegrador::SessaoSemResposta() { return TConfigIni::GetInstance()->SAT().SessaoVendaSemResposta(); }
void TSatIntegrador::SetSessaoSemResposta(int Sessao) { TConfigIni::GetInstance()->SAT().SetSessaoVendaSemResposta(Sessao); }

// Settles the pending session. Code 6000 with a readable CF-e leaves it in the component, clears
// the session and returns true. Code 0 raises and keeps the session. Any other code clears it and
// returns false, and the sale may be sent. It has no Padrao of its own because it runs inside that
// of EnviarVenda, which reports its errors.
bool TSatIntegrador::VendaSemRespostaEmitida(TSATDto&) {
  // The MF-e is asked for the answer of the session that got none; a sale it
  // issued comes back whole with its CF-e.  An error here raises, and the
  // session stays to be asked again: nothing is sent meanwhile.
  VOZaSAT1->ConsultarNumeroSessao(SessaoSemResposta());
  Resposta = TSatIntegradorStatus::RetornoVendaCancelamento(VOZaIntegrador1->Respostas());
  if (Resposta.CodigoDeRetorno == 6000) {
    VOZaSAT1->CFe().SetXMLString(Resposta.Dados.toUtf8());
    if (VOZaSAT1->CFe().infCFe.ID.isEmpty())
      throw ESat(QStringLiteral("O MF-e informa que a venda da sessão %1 foi emitida, mas o CF-e devolvido não pôde "
                                "ser lido. Consulte a sessão %1 no MF-e antes de emitir a venda de novo.")
                     .arg(SessaoSemResposta()));
    // Cleared only once the CF-e has been read; before that, an error must leave the session
    // pending.
    SetSessaoSemResposta(0);
    return true;
  }
  if (Resposta.CodigoDeRetorno == 0)
    throw ESat(QStringLiteral("O MF-e não informou o resultado da venda da sessão %1. Consulte a sessão antes de "
                              "emitir a venda de novo.")
                   .arg(SessaoSemResposta()));
  SetSessaoSemResposta(0);  // the MF-e answered: that sale was not issued
  return false;
}

// Keeps two results apart: autorizada says that the MF-e issued the CF-e, ok that the whole course
// ended without error. The caller gets autorizada, so a failure to archive the XML does not make
// an issued sale look unsold and invite a second send.
bool TSatIntegrador::EnviarVenda(TSATDto& Venda) {
  bool autorizada = false;
  const bool ok = Padrao(false, [&] {
    ValidarVenda(Venda);
    if (SessaoSemResposta() > 0 && VendaSemRespostaEmitida(Venda)) {
      // The earlier send was issued: this sale is that coupon, not a second one.
      GravarRetornoVenda(*VOZaSAT1, Venda);
      autorizada = true;
      TCFe& cfe = VOZaSAT1->CFe();
      SalvarXML(cfe.AsXMLString(), cfe.infCFe.ID, 3, cfe.ide.dEmi());
      return true;
    }
    MontarCFe(*VOZaSAT1, Venda);
    // The same bytes are archived and sent, so the file shows exactly what the integrator was
    // given.
    const QByteArray xml = XMLParaIntegrador(VOZaSAT1->CFe().GerarXML(true));
    SalvarXML(xml, QString(), 0);
    try {
      VOZaSAT1->EnviarDadosVenda(xml);
    } catch (const Exception&) {
      // No usable answer (none in time, one cut short, or a 6000 whose CF-e
      // is not whole): the MF-e may have issued the CF-e, and is asked
      // before the sale goes again.
      if (VOZaIntegrador1->ErroTimeout() || VOZaSAT1->Resposta().codigoDeRetorno() == 6000)
        SetSessaoSemResposta(VOZaIntegrador1->NumeroSessao());
      // The error goes on to Padrao, which puts its message in Resposta; autorizada is still
      // false, so the sale counts as not issued for now.
      throw;
    }
    Resposta = TSatIntegradorStatus::RetornoVendaCancelamento(VOZaIntegrador1->Respostas());
    // A code other than 6000 is a plain answer that the sale was not issued: no session is kept,
    // and the next attempt sends straight away.
    if (Resposta.CodigoDeRetorno != 6000) return false;
    VOZaSAT1->CFe().SetXMLString(Resposta.Dados.toUtf8());
    // An empty ID is the sign that the returned XML could not be read. The session is stored
    // before raising, so the next EnviarVenda starts with VendaSemRespostaEmitida.
    if (VOZaSAT1->CFe().infCFe.ID.isEmpty()) {
      SetSessaoSemResposta(VOZaIntegrador1->NumeroSessao());
      throw ESat(QStringLiteral("O MF-e informou a venda como emitida, mas o CF-e da resposta não pôde ser lido. "
                                "A sessão %1 será consultada antes de a venda ser enviada de novo.")
                     .arg(SessaoSemResposta()));
    }
    // The MF-e issued the CF-e: the sale learns it before anything else can
    // fail, so that no retry issues a second coupon.
    GravarRetornoVenda(*VOZaSAT1, Venda);
    // Set before the archiving, which may raise: from here on the sale is reported as issued
    // whatever follows.
    autorizada = true;
    TCFe& cfe = VOZaSAT1->CFe();
    SalvarXML(cfe.AsXMLString(), cfe.infCFe.ID, 3, cfe.ide.dEmi());
    return true;
  });
  // Reached when something raised after the CF-e was issued. MensagemRetorno then holds that
  // error, put there by Padrao, and the user is told which CF-e to look for.
  if (autorizada && !ok) {
    Mensagem(QStringLiteral("O CF-e %1 foi emitido, mas não foi possível arquivar o XML: %2\n"
                            "Verifique a pasta dos arquivos do SAT; o CF-e pode ser reimpresso pela consulta do SAT.")
                 .arg(Venda.Chave, Resposta.MensagemRetorno),
             QStringLiteral("MFe"), MB::OK | MB::ICONERROR);
    // Keeps the code in step with the true returned below, for callers that read Resposta.
    Resposta.CodigoDeRetorno = 6000;
  }
  return autorizada;
}

// Does not go through Padrao: errors reach the caller as exceptions, and Resposta keeps the
// outcome of the previous operation.
TSatStatus TSatIntegrador::GetStatusOperacional() {
  TCursorAmpulheta cursor;
  VOZaSAT1->ConsultarStatusOperacional();
  return TSatIntegradorStatus::RetornoStatusOperacional(VOZaIntegrador1->Respostas());
}

// Once the MF-e has answered, further calls return true without asking it again. After a failed
// attempt bIntegradorAtivo stays false, so the next call initialises and asks once more. An
// Exception from the query in Ativo ends as false, while one from Inicializar is raised.
bool TSatIntegrador::Iniciar() {
  TCursorAmpulheta cursor;
  TSat::Iniciar();
  if (bIntegradorAtivo) return true;
  VOZaSAT1->Inicializar();
  bIntegradorAtivo = Ativo();
  return bIntegradorAtivo;
}

bool TSatIntegrador::TesteFimAFim() {
  return Padrao(false, [&] {
    // The test CF-e is built in the same model that sales use, so a CF-e still needed from there
    // must be taken before the test.
    MontarCFeTeste(*VOZaSAT1);
    VOZaSAT1->TesteFimAFim(VOZaSAT1->CFe().GerarXML(true));
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return Resposta.CodigoDeRetorno == 9000;
  });
}

bool TSatIntegrador::TrocarCodigoAtivacao(TSatTipoCodigo Tipo, const QString& CodigoAtual,
                                          const QString& NovoCodigo) {
  return Padrao(false, [&] {
    ValidarCodigosAtivacao(CodigoAtual, NovoCodigo);
    // The type travels as its number, so the values of TSatTipoCodigo must stay equal to those the
    // device expects.
    VOZaSAT1->TrocarCodigoDeAtivacao(TextoParaAnsi(CodigoAtual), static_cast<int>(Tipo), TextoParaAnsi(NovoCodigo));
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return Resposta.CodigoDeRetorno == 1800;
  });
}

// Works on a copy, so the key is added for the caller and not stored. It is the ID of the CF-e now
// in the component: after a cancellation, that of the sale cancelled.
TResposta TSatIntegrador::GetResposta() {
  TResposta r = Resposta;
  r.ChaveCFe = VOZaSAT1->CFe().infCFe.ID;
  return r;
}

// Returns nothing: a refused argument or the answer of the device is read afterwards through
// GetResposta.
void TSatIntegrador::AssociarAssinatura(const QString& CNPJEmitente, const QString& CNPJSoftwareHouse,
                                        const QString& Assinatura) {
  Padrao(0, [&] {
    ValidarCNPJEmitente(CNPJEmitente);
    ValidarCNPJSoftwareHouse(CNPJSoftwareHouse);
    ValidarAssinatura(Assinatura);
    // Both CNPJs go as one text, emitter first: 11222333000181 and 33444555000100 are sent as
    // 1122233300018133444555000100. Swapping them would give the emitter's place to the software
    // house.
    VOZaSAT1->AssociarAssinatura(TextoParaAnsi(CNPJEmitente + CNPJSoftwareHouse), TextoParaAnsi(Assinatura));
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
}

// The arguments are checked before the device is touched; as in the other operations without a
// result, the outcome is left in Resposta.
void TSatIntegrador::Ativar(const QString& CNPJEmitente, int UFEmitente) {
  Padrao(0, [&] {
    ValidarCNPJEmitente(CNPJEmitente);
    ValidarUF(UFEmitente);
    VOZaSAT1->AtivarSAT(1, TextoParaAnsi(CNPJEmitente), UFEmitente);
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
}

void TSatIntegrador::BloquearSat() {
  Padrao(0, [&] {
    VOZaSAT1->BloquearSAT();
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
}

void TSatIntegrador::DesbloquearSat() {
  Padrao(0, [&] {
    VOZaSAT1->DesbloquearSAT();
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
}

void TSatIntegrador::ComunicarSertificado(const QString& NomeArquivo) {
  Padrao(0, [&] {
    // Must precede the reading below, so that a missing name or file is reported as such and
    // nothing is sent.
    ValidarArquivoExistente(NomeArquivo);
    VOZaSAT1->ComunicarCertificadoICPBRASIL(pcnCFe::LerLinhasArquivo(NomeArquivo));
    Resposta = TSatIntegradorStatus::RetornoPadrao(VOZaIntegrador1->Respostas());
    return 0;
  });
}

// Writes the log to the file only on code 15000; with another code or an error the file is not
// touched. The text comes from the decoded answer in Resposta.Dados, not from linhas, which the
// component's call requires.
void TSatIntegrador::ExtrairLogs(const QString& NomeArquivo) {
  Padrao(0, [&] {
    ValidarNomeArquivo(NomeArquivo);
    QStringList linhas;
    VOZaSAT1->ExtrairLogs(linhas);
    Resposta = TSatIntegradorStatus::RetornoExtrairLog(VOZaIntegrador1->Respostas());
    if (Resposta.CodigoDeRetorno == 15000) {
      QString texto = Resposta.Dados;
      // Brings the line ends to CR LF with exactly one closing the last line of text: "a\nb\r\n"
      // becomes "a\nb\n", then "a\nb", and ends as "a\r\nb\r\n". Existing CR LF pairs are reduced
      // first, or they would turn into CR CR LF. An empty log gives an empty file.
      texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
      texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      if (!texto.isEmpty()) texto += QStringLiteral("\r\n");
      GravarArquivoInteiro(NomeArquivo, TextoParaAnsi(texto));
    }
    return 0;
  });
}

// Printing leaves Resposta alone, so the result of the last operation can still be read
// afterwards.
void TSatIntegrador::ImprimirCFe(const QString& NomeArquivo) {
  uSatComum::ImprimirCFe(*VOZaSAT1, VOZaSATExtratoFortes1.get(), VOZaSATExtratoESCPOS1.get(), NomeArquivo,
                         QStringLiteral("MFe"));
}

void TSatIntegrador::ImprimirCFeCancelado(const QString& NomeArquivo) {
  uSatComum::ImprimirCFeCancelado(*VOZaSAT1, VOZaSATExtratoFortes1.get(), VOZaSATExtratoESCPOS1.get(),
                                  NomeArquivo, QStringLiteral("SAT"));
}

void TSatIntegrador::SetConfigSat(const TConfigSat* Configuracoes) {
  if (!Configuracoes) throw ESat(QStringLiteral("Informe as configorações do SAT."));
  double versao = 0;
  try {
    // A version text that is not a number becomes 0 here and does not stop the configuration.
    versao = VersaoDadosEnt(Configuracoes->versaoDadosEnt);
  } catch (const std::exception&) {
    versao = 0;
  }
  // The model is fixed for the integrator; the Modelo chosen in the settings is not the one passed
  // here.
  AplicarConfigSat(*Configuracoes, mfe_Integrador_XML, versao);
}
