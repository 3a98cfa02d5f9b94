/*
 * Runs the SAT operations on the component VOZaSAT1 and turns its numeric return codes into
 * booleans, texts or a TResposta. A sale is checked, built as the component's CF-e, archived, sent
 * and, on 6000, written back to the sale before the issued XML is archived. The operations share
 * the component's last answer, so a result has to be read before the next device call replaces it.
 * The text queries return their errors as text, while the sale, the cancellation and the
 * management operations let exceptions reach the caller.
 */
#include "sat/uSatVOZa.h"

#include "core/Dialogos.h"
#include "sat/VOZaSAT.h"
#include "sat/pcnCFe.h"
#include "sat/uSatComum.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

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

// The lambda runs only if there is no instance yet, of this or another implementation. It uses new
// because the constructor is protected and std::make_shared could not reach it.
std::shared_ptr<ISat> TSatVOZa::GetInstance() {
  return InstanciaOuNova([] { return new TSatVOZa(); });
}

// A code of zero or less means that the device did not answer, so a fixed text takes the place of
// the component's message.
QString TSatVOZa::TextoRespostaComponente() const {
  const TVOZaSATResposta& r = VOZaSAT1->Resposta();
  return TextoResposta(r.codigoDeRetorno(),
                       r.codigoDeRetorno() <= 0 ? QStringLiteral("Sem resposta do SAT/MFe.") : r.mensagemRetorno());
}

// Pairs the error with the code of the last answer; an error raised before any device call
// therefore carries the code of the operation before it.
QString TSatVOZa::TextoRespostaErro(const QString& Erro) const {
  return TextoResposta(VOZaSAT1->Resposta().codigoDeRetorno(), Erro);
}

// Queries the device on each call, which also replaces the component's last answer.
bool TSatVOZa::Ativo() {
  TCursorAmpulheta cursor;
  VOZaSAT1->ConsultarSAT();
  return VOZaSAT1->Resposta().codigoDeRetorno() == 8000;
}

QString TSatVOZa::AtualizarSoftwareSAT() {
  TCursorAmpulheta cursor;
  try {
    VOZaSAT1->AtualizarSoftwareSAT();
    return TextoRespostaComponente();
  } catch (const std::exception& e) {
    return TextoRespostaErro(MensagemDe(e));
  }
}

// With an empty name it cancels the CF-e the component still holds in memory; after a restart the
// file has to be given.
bool TSatVOZa::Cancelar(const QString& NomeArquivo) {
  TCursorAmpulheta cursor;
  if (!NomeArquivo.isEmpty()) VOZaSAT1->CFe().LoadFromFile(NomeArquivo);
  // The cancellation is derived from the loaded CF-e, so this must follow the load.
  VOZaSAT1->CFe2CFeCanc();
  SalvarXML(VOZaSAT1->CFeCanc().GerarXML(true), QString(), 1);
  VOZaSAT1->CancelarUltimaVenda();
  if (VOZaSAT1->Resposta().codigoDeRetorno() != 7000) return false;
  TCFeCanc& canc = VOZaSAT1->CFeCanc();
  // Filed under the sale's ID and the cancellation's emission date, unlike the request above,
  // which is archived before the send and without a name.
  SalvarXML(canc.AsXMLString(), VOZaSAT1->CFe().infCFe.ID, 2, canc.ide.dEmi());
  return true;
}

QString TSatVOZa::ConsultarNumeroSessao(int Numero) {
  TCursorAmpulheta cursor;
  try {
    // Thrown inside the try, so the caller gets it as text and the device is not called.
    if (Numero <= 0) throw ESat(QStringLiteral("Informe no número da sessão."));
    VOZaSAT1->ConsultarNumeroSessao(Numero);
    return TextoRespostaComponente();
  } catch (const std::exception& e) {
    return TextoRespostaErro(MensagemDe(e));
  }
}

QString TSatVOZa::ConsultarSat() {
  TCursorAmpulheta cursor;
  try {
    VOZaSAT1->ConsultarSAT();
    return TextoRespostaComponente();
  } catch (const std::exception& e) {
    return TextoRespostaErro(MensagemDe(e));
  }
}

bool TSatVOZa::EnviarVenda(TSATDto& Venda) {
  TCursorAmpulheta cursor;
  // Comes before anything is built, so an invalid sale throws without leaving a request in the
  // archive.
  ValidarVenda(Venda);
  MontarCFe(*VOZaSAT1, Venda);
  // Generated once, so the archived request and the one sent are the same bytes.
  const QByteArray xml = VOZaSAT1->CFe().GerarXML(true);
  SalvarXML(xml, QString(), 0);
  // Otherwise the refusal of an earlier sale would hide this one's answer in GetResposta.
  fRespostaRecusada.clear();
  try {
    VOZaSAT1->EnviarDadosVenda(xml);
  } catch (const EVOZaSATErro& e) {
    // A 6000 whose CF-e did not come whole: the sale is not issued here.
    if (VOZaSAT1->Resposta().codigoDeRetorno() != 6000) throw;
    // Kept for GetResposta, because the component's own code still says 6000.
    fRespostaRecusada = MensagemDe(e);
    return false;
  }
  if (VOZaSAT1->Resposta().codigoDeRetorno() != 6000) return false;
  // The device issued the CF-e: the sale learns it before anything else can
  // fail, so that no retry issues a second coupon.
  GravarRetornoVenda(*VOZaSAT1, Venda);
  TCFe& cfe = VOZaSAT1->CFe();
  // A failure to archive only warns: the coupon exists, so the result must stay true.
  try {
    SalvarXML(cfe.AsXMLString(), cfe.infCFe.ID, 3, cfe.ide.dEmi());
  } catch (const std::exception& e) {
    Mensagem(QStringLiteral("O CF-e %1 foi emitido, mas não foi possível arquivar o XML: %2\n"
                            "Verifique a pasta dos arquivos do SAT; o CF-e pode ser reimpresso pela consulta do SAT.")
                 .arg(cfe.infCFe.ID, MensagemDe(e)),
             QStringLiteral("SAT"), MB::OK | MB::ICONERROR);
  }
  return true;
}

TSatStatus TSatVOZa::GetStatusOperacional() {
  TCursorAmpulheta cursor;
  VOZaSAT1->ConsultarStatusOperacional();
  const TVOZaSATStatus& s = VOZaSAT1->Status();
  // The enums are converted by number, so each pair must keep the same values in the same order.
  return TSatStatus(s.NSERIE, s.LAN_MAC, static_cast<TSatStatusLan>(static_cast<int>(s.STATUS_LAN)),
                    static_cast<TSatNivelBateria>(static_cast<int>(s.NIVEL_BATERIA)), s.MT_TOTAL, s.MT_USADA,
                    s.DH_ATUAL, s.VER_SB, s.VER_LAYOUT, s.ULTIMO_CFe, s.LISTA_INICIAL, s.LISTA_FINAL, s.DH_CFe,
                    s.DH_ULTIMA, s.CERT_EMISSAO, s.CERT_VENCIMENTO,
                    static_cast<TSatEstadoOperacao>(static_cast<int>(s.ESTADO_OPERACAO)));
}

bool TSatVOZa::Iniciar() {
  TCursorAmpulheta cursor;
  TSat::Iniciar();
  // Once active, later calls stop here; after a failure the flag stays false and the next call
  // tries again.
  if (bIntegradorAtivo) return true;
  VOZaSAT1->Inicializar();
  bIntegradorAtivo = Ativo();
  return bIntegradorAtivo;
}

bool TSatVOZa::TesteFimAFim() {
  TCursorAmpulheta cursor;
  // Built in the same CFe object that the sales use.
  MontarCFeTeste(*VOZaSAT1);
  VOZaSAT1->TesteFimAFim(VOZaSAT1->CFe().GerarXML(true));
  return VOZaSAT1->Resposta().codigoDeRetorno() == 9000;
}

bool TSatVOZa::TrocarCodigoAtivacao(TSatTipoCodigo Tipo, const QString& CodigoAtual, const QString& NovoCodigo) {
  TCursorAmpulheta cursor;
  ValidarCodigosAtivacao(CodigoAtual, NovoCodigo);
  // The component takes the current code before the type, unlike this method's own parameters.
  VOZaSAT1->TrocarCodigoDeAtivacao(TextoParaAnsi(CodigoAtual), static_cast<int>(Tipo), TextoParaAnsi(NovoCodigo));
  return VOZaSAT1->Resposta().codigoDeRetorno() == 1800;
}

TResposta TSatVOZa::GetResposta() {
  const TVOZaSATResposta& r = VOZaSAT1->Resposta();
  // A refused answer is reported with code 0 and no key, so a caller that looks for 6000 does not
  // take the sale as issued.
  if (!fRespostaRecusada.isEmpty())
    return TResposta(r.numeroSessao(), QString(), 0, r.codigoDeErro(), fRespostaRecusada, r.codigoSEFAZ(),
                     r.mensagemSEFAZ(), r.RetornoLst(), r.RetornoStr(), QString());
  return TResposta(r.numeroSessao(), VOZaSAT1->CFe().infCFe.ID, r.codigoDeRetorno(), r.codigoDeErro(),
                   r.codigoDeRetorno() <= 0 ? QStringLiteral("Sem resposta do SAT/MFe.") : r.mensagemRetorno(),
                   r.codigoSEFAZ(), r.mensagemSEFAZ(), r.RetornoLst(), r.RetornoStr(), QString());
}

void TSatVOZa::AssociarAssinatura(const QString& CNPJEmitente, const QString& CNPJSoftwareHouse,
                                  const QString& Assinatura) {
  TCursorAmpulheta cursor;
  ValidarCNPJEmitente(CNPJEmitente);
  ValidarCNPJSoftwareHouse(CNPJSoftwareHouse);
  ValidarAssinatura(Assinatura);
  // The two numbers are joined without a separator, the issuer's first.
  VOZaSAT1->AssociarAssinatura(TextoParaAnsi(CNPJEmitente + CNPJSoftwareHouse), TextoParaAnsi(Assinatura));
}

void TSatVOZa::Ativar(const QString& CNPJEmitente, int UFEmitente) {
  TCursorAmpulheta cursor;
  ValidarCNPJEmitente(CNPJEmitente);
  ValidarUF(UFEmitente);
  VOZaSAT1->AtivarSAT(1, TextoParaAnsi(CNPJEmitente), UFEmitente);
}

void TSatVOZa::BloquearSat() {
  TCursorAmpulheta cursor;
  VOZaSAT1->BloquearSAT();
}

void TSatVOZa::DesbloquearSat() {
  TCursorAmpulheta cursor;
  VOZaSAT1->DesbloquearSAT();
}

void TSatVOZa::ComunicarSertificado(const QString& NomeArquivo) {
  TCursorAmpulheta cursor;
  ValidarArquivoExistente(NomeArquivo);
  VOZaSAT1->ComunicarCertificadoICPBRASIL(pcnCFe::LerLinhasArquivo(NomeArquivo));
}

void TSatVOZa::ExtrairLogs(const QString& NomeArquivo) {
  TCursorAmpulheta cursor;
  ValidarNomeArquivo(NomeArquivo);
  VOZaSAT1->ExtrairLogs(NomeArquivo);
}

void TSatVOZa::ImprimirCFe(const QString& NomeArquivo) {
  // The printers are lent as plain pointers; this object keeps them.
  uSatComum::ImprimirCFe(*VOZaSAT1, VOZaSATExtratoFortes1.get(), VOZaSATExtratoESCPOS1.get(), NomeArquivo,
                         QStringLiteral("SAT"));
}

void TSatVOZa::ImprimirCFeCancelado(const QString& NomeArquivo) {
  uSatComum::ImprimirCFeCancelado(*VOZaSAT1, VOZaSATExtratoFortes1.get(), VOZaSATExtratoESCPOS1.get(),
                                  NomeArquivo, QStringLiteral("SAT"));
}

void TSatVOZa::SetConfigSat(const TConfigSat* Configuracoes) {
  if (!Configuracoes) throw ESat(QStringLiteral("Informe as configorações do SAT."));
  // The version text is converted before AplicarConfigSat runs, so text that is not a number
  // throws with no setting applied.
  AplicarConfigSat(*Configuracoes, static_cast<int>(Configuracoes->Modelo), VersaoDadosEnt(Configuracoes->versaoDadosEnt));
}
