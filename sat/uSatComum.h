#pragma once
// What the two ISat implementations do alike on the SAT component: the
// refusals of the arguments, the CF-e model filled from the sale data and
// the fixed test CF-e, the answer text, the translation between the
// component's settings and the records of the interface, the receipts.

#include "core/uDtoSAT.h"
#include "core/uSatRegistros.h"

#include <QtCore/QString>

class TVOZaSAT;
class TVOZaSATExtratoESCPOS;
class TVOZaSATExtratoFortes;
namespace pcnRede {
class TRede;
}

namespace uSatComum {

// "Informe no mínimo um item." / "Valor pago inferior ao valor da venda".
void ValidarVenda(const TSATDto& Venda);
// The component's CF-e model for the sale (identification and emitter from
// the component's settings, buyer, delivery, items, payments, totals).
void MontarCFe(TVOZaSAT& Sat, const TSATDto& Venda);
// The fixed CF-e of the end-to-end test.
void MontarCFeTeste(TVOZaSAT& Sat);
// Chave, Data, Hora, NumCFe and NumSerie from the authorised CF-e the
// component holds.
void GravarRetornoVenda(TVOZaSAT& Sat, TSATDto& Venda);

// The return code padded with "0" to 5 digits, a blank and the message.
QString TextoResposta(int Codigo, const QString& Mensagem);

// The refusals of the management operations (ESat).
void ValidarCNPJEmitente(const QString& CNPJ);
void ValidarCNPJSoftwareHouse(const QString& CNPJ);
void ValidarAssinatura(const QString& Assinatura);
void ValidarUF(int UF);
void ValidarCodigosAtivacao(const QString& CodigoAtual, const QString& NovoCodigo);
void ValidarNomeArquivo(const QString& NomeArquivo);
// The name must be given and the file must exist.
void ValidarArquivoExistente(const QString& NomeArquivo);

// The Wi-Fi security, member to member by name (WPA and WPA2 of the device,
// which have no member of their own, read as WPA PERSONAL).
int SegurancaParaComponente(TCriptWiFi Cript);
TCriptWiFi SegurancaDoComponente(int Seg);
void RedeParaComponente(const TConfigRede& Config, pcnRede::TRede& Rede);
TConfigRede RedeDoComponente(const pcnRede::TRede& Rede);
// The network document into the file, readable by its owner only (it holds
// the Wi-Fi key and the passwords).
void GravarXMLRede(const pcnRede::TRede& Rede, const QString& NomeArquivo);

// The component's settings from the record (the model through
// ModeloComponente) and the record from the component.
void ConfigParaComponente(TVOZaSAT& Sat, const TConfigSat& Config, int ModeloComponente, double VersaoDadosEnt);
TConfigSat ConfigDoComponente(TVOZaSAT& Sat);

TConfigImpressao ImpressaoDoComponente(TVOZaSAT& Sat);
void ImpressaoParaComponente(TVOZaSAT& Sat, const TConfigImpressao& Config);

// Prints the receipt of the CF-e (or of the cancellation) the component
// holds, after loading the named file into its model when a name is given;
// printer errors are shown (title Titulo), not raised.
void ImprimirCFe(TVOZaSAT& Sat, TVOZaSATExtratoFortes* Fortes, TVOZaSATExtratoESCPOS* ESCPOS,
                 const QString& NomeArquivo, const QString& Titulo);
void ImprimirCFeCancelado(TVOZaSAT& Sat, TVOZaSATExtratoFortes* Fortes, TVOZaSATExtratoESCPOS* ESCPOS,
                          const QString& NomeArquivo, const QString& Titulo);

// The CF-e request for the integrator: one line, accented letters of the
// texts made plain, the markup and the character references untouched.
QByteArray XMLParaIntegrador(const QByteArray& Xml);

}  // namespace uSatComum
