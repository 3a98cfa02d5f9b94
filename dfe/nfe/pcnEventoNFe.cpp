// pcnEventoNFe: the event data and the event-type vocabulary of the NF-e.
#include "dfe/nfe/pcnEventoNFe.h"

namespace pcnEventoNFe {

namespace {

// One row of the description table that serves both DescEvento and DescricaoTipoEvento. Curta must
// be set, as it is converted without a null check; Longa may be null.
struct TDescricao {
  TpcnTpEvento Tipo;
  const char16_t* Curta;
  const char16_t* Longa;  // null: the short one
};

// Rows are found by type, so their order does not matter, but each type should appear once because
// the first match wins. The short texts carry no accents and go into descEvento, so changing a
// letter changes the message. Several types share a text, such as the four "Evento Fisco" rows, so
// a text cannot be turned back into a type.
constexpr TDescricao kDescricoes[] = {
    {teCCe, u"Carta de Correcao", u"CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, u"Cancelamento", u"CANCELAMENTO DE NF-e"},
    {teManifDestConfirmacao, u"Confirmacao da Operacao", u"CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, u"Ciencia da Operacao", u"CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, u"Desconhecimento da Operacao", u"DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, u"Operacao nao Realizada", u"OPERAÇÃO NÃO REALIZADA"},
    {teEncerramento, u"Encerramento", u"ENCERRAMENTO"},
    {teEPEC, u"EPEC", u"EPEC"},
    {teInclusaoCondutor, u"Inclusao Condutor", u"INCLUSAO CONDUTOR"},
    {teMultiModal, u"Registro Multimodal", u"REGISTRO MULTIMODAL"},
    {teRegistroPassagem, u"Registro de Passagem", u"REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, u"Registro de Passagem BRId", u"REGISTRO DE PASSAGEM BRId"},
    {teEPECNFe, u"EPEC", u"EPEC"},
    {teRegistroCTe, u"CT-e Autorizado para NF-e", u"CT-e Autorizado para NF-e"},
    {teRegistroPassagemNFeCancelado, u"Registro de Passagem para NF-e Cancelado", nullptr},
    {teRegistroPassagemNFeRFID, u"Registro de Passagem para NF-e RFID", nullptr},
    {teCTeCancelado, u"CT-e Cancelado", nullptr},
    {teMDFeCancelado, u"MDF-e Cancelado", nullptr},
    {teVistoriaSuframa, u"Vistoria SUFRAMA", nullptr},
    {tePedProrrog1, u"Pedido de Prorrogacao", nullptr},
    {tePedProrrog2, u"Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog1, u"Cancelamento de Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog2, u"Cancelamento de Pedido de Prorrogacao", nullptr},
    {teEventoFiscoPP1, u"Evento Fisco", nullptr},
    {teEventoFiscoPP2, u"Evento Fisco", nullptr},
    {teEventoFiscoCPP1, u"Evento Fisco", nullptr},
    {teEventoFiscoCPP2, u"Evento Fisco", nullptr},
    {teRegistroPassagemNFe, u"Registro de Passagem NF-e", u"REGISTRO DE PASSAGEM NF-e"},
    {teConfInternalizacao, u"Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {teCTeAutorizado, u"CT-e Autorizado", nullptr},
    {teMDFeAutorizado, u"MDF-e Autorizado", nullptr},
    {teMDFeAutorizado2, u"MDF-e Autorizado", nullptr},
    {teMDFeCancelado2, u"MDF-e Cancelado", nullptr},
    {teCancSubst, u"Cancelamento por substituicao", nullptr},
};

// Linear search; the result points into the constant table and stays valid. It is null for a type
// without a row, such as tePrestDesacordo, and both callers test for that.
const TDescricao* Descricao(TpcnTpEvento Tipo) {
  for (const TDescricao& d : kDescricoes)
    if (d.Tipo == Tipo) return &d;
  return nullptr;
}

}  // namespace

QString CondicaoUsoPadrao() {
  // The pieces join into one string, so each needs its trailing space. The text goes into xCondUso
  // as it stands, without accents.
  return QStringLiteral(
      "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
      "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
      "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
      "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
      "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.");
}

int TInfEvento::cOrgao() const {
  // A stored value wins over the key: 91 stays 91 even if the key starts with 35. Since 0 means
  // "not set", it cannot be stored as an organ of its own.
  if (fcOrgao != 0) return fcOrgao;
  bool ok = false;
  // A key starting with 3519 gives 35. An empty key or letters fail the conversion and give 0.
  const int uf = chNFe.left(2).toInt(&ok);
  return ok ? uf : 0;
}

QString TInfEvento::DescEvento() const {
  const TDescricao* d = Descricao(tpEvento);
  // An empty text tells the caller there is no description; the display version below returns a
  // fixed wording instead.
  return d ? QString::fromUtf16(d->Curta) : QString();
}

QString TInfEvento::TipoEvento() const { return TpEventoToStr(tpEvento); }

QString TInfEvento::DescricaoTipoEvento(TpcnTpEvento TipoEvento) {
  const TDescricao* d = Descricao(TipoEvento);
  if (!d) return QStringLiteral("Não Definido");
  // teCancelamento shows its long text "CANCELAMENTO DE NF-e"; teCancSubst has none and shows
  // "Cancelamento por substituicao".
  return QString::fromUtf16(d->Longa ? d->Longa : d->Curta);
}

}  // namespace pcnEventoNFe
