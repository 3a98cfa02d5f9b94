/*
 * Derives the authority code of an event from its fields and the texts of its type from a constant
 * table. The short and the long description share one linear search by type, and a type without a
 * row yields a fallback instead of an error. The short text ends up in the written XML, so editing
 * it changes the document.
 */
#include "dfe/mdfe/pmdfeEventoMDFe.h"

namespace {

struct TDescricao {
  TpcnTpEvento Tipo;
  // UTF-16 literals keep the accents, let the table be constexpr and go straight into
  // QString::fromUtf16.
  const char16_t* Curta;
  const char16_t* Longa;
};

// Each type has one row, as the search stops at the first match. Different types may share texts,
// as the two EPEC rows do.
constexpr TDescricao kDescricoes[] = {
    {teCCe, u"Carta de Correcao", u"CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, u"Cancelamento", u"CANCELAMENTO DO MDF-e"},
    {teManifDestConfirmacao, u"Confirmacao da Operacao", u"CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, u"Ciencia da Operacao", u"CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, u"Desconhecimento da Operacao", u"DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, u"Operacao nao Realizada", u"OPERAÇÃO NÃO REALIZADA"},
    {teEncerramento, u"Encerramento", u"ENCERRAMENTO"},
    {teEPEC, u"EPEC", u"EPEC"},
    {teEPECNFe, u"EPEC", u"EPEC"},
    {teInclusaoCondutor, u"Inclusao Condutor", u"INCLUSAO CONDUTOR"},
    {teMultiModal, u"Registro Multimodal", u"REGISTRO MULTIMODAL"},
    {teRegistroPassagem, u"Registro de Passagem", u"REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, u"Registro de Passagem BRId", u"REGISTRO DE PASSAGEM BRId"},
    {teRegistroCTe, u"CT-e Autorizado para NF-e", u"CT-e Autorizado para NF-e"},
    {teRegistroPassagemNFeCancelado, u"Registro de Passagem para NF-e Cancelado",
     u"Registro de Passagem para NF-e Cancelado"},
    {teRegistroPassagemNFeRFID, u"Registro de Passagem para NF-e RFID", u"Registro de Passagem para NF-e RFID"},
    {teCTeCancelado, u"CT-e Cancelado", u"CT-e Cancelado"},
    {teMDFeCancelado, u"MDF-e Cancelado", u"MDF-e Cancelado"},
    {teMDFeCancelado2, u"MDF-e Cancelado", u"MDF-e Cancelado"},
    {teVistoriaSuframa, u"Vistoria SUFRAMA", u"Vistoria SUFRAMA"},
    {teConfInternalizacao, u"Confirmacao de Internalizacao da Mercadoria na SUFRAMA",
     u"Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
    {teCTeAutorizado, u"CT-e Autorizado", u"CT-e Autorizado"},
    {teMDFeAutorizado, u"MDF-e Autorizado", u"MDF-e Autorizado"},
    {teMDFeAutorizado2, u"MDF-e Autorizado", u"MDF-e Autorizado"},
    {teInclusaoDFe, u"Inclusao DF-e", u"INCLUSAO DF-e"},
};

// The pointer refers to static data and stays valid; callers must handle null.
const TDescricao* Descricao(TpcnTpEvento Tipo) {
  for (const TDescricao& d : kDescricoes)
    if (d.Tipo == Tipo) return &d;
  return nullptr;
}

}  // namespace

int TInfEvento::cOrgao() const {
  // Zero means not set, so SetcOrgao(0) returns to the code derived from the key: 4119... gives
  // 41.
  if (fcOrgao != 0) return fcOrgao;
  bool ok = false;
  const int uf = chMDFe.left(2).toInt(&ok);
  return ok ? uf : 0;
}

QString TInfEvento::DescEvento() const {
  const TDescricao* d = Descricao(tpEvento);
  return d ? QString::fromUtf16(d->Curta) : QString();
}

QString TInfEvento::TipoEvento() const { return TpEventoToStr(tpEvento); }

QString TInfEvento::DescricaoTipoEvento(TpcnTpEvento TipoEvento) {
  const TDescricao* d = Descricao(TipoEvento);
  return d ? QString::fromUtf16(d->Longa) : QStringLiteral("Não Definido");
}
