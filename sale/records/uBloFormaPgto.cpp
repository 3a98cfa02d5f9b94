/*
 * Reads the payment kinds from `tipo_pg` into a list owned by the caller, ordered by code. For
 * each row the stored tPag is interpreted twice, once as the NFC-e type and once to decide whether
 * the kind goes through TEF.
 */
#include "sale/records/uBloFormaPgto.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"

namespace {

// The stored text as an integer; ok false when it is none.
int Numero(const QVariant& v, bool& ok) {
  ok = false;
  if (v.isNull()) return 0;
  return v.toString().trimmed().toInt(&ok);
}

}  // namespace

// Surrounding spaces and leading zeros do no harm: " 03 " gives 3. NULL or text that is no number
// gives 1.
std::uint8_t TFormaPgtoBlo::TipoNFCeDoTPag(const QVariant& tPag) {
  bool ok = false;
  const int n = Numero(tPag, ok);
  return std::uint8_t(ok ? n : 1);
}

// An unreadable tPag is never TEF, so such a row ends up with type 1 and TEF off.
bool TFormaPgtoBlo::TEFDoTPag(const QVariant& tPag) {
  bool ok = false;
  const int n = Numero(tPag, ok);
  if (!ok) return false;
  return n == 3 || n == 4 || (n >= 10 && n <= 13);
}

std::unique_ptr<TListaFormaPgto> TFormaPgtoBlo::GetListaFormaPgto() const {
  auto lista = std::make_unique<TListaFormaPgto>();
  std::unique_ptr<TQuery> q = CriarQuery(fConector,
                                         QStringLiteral("SELECT codTipoPg, descricao, idPessoa, parcelado, taxa, tPag\n"
                                                        "FROM tipo_pg\n"
                                                        "ORDER BY codTipoPg"),
                                         false);
  q->ReadOnly = true;
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    auto linha = std::make_unique<TFormaPgtoDto>();
    linha->CodTipoPg = q->FieldByName(QStringLiteral("codTipoPg")).AsString();
    linha->Descricao = q->FieldByName(QStringLiteral("descricao")).AsString();
    linha->IdFinanceira = q->FieldByName(QStringLiteral("idPessoa")).AsInteger();
    linha->Parcelado = q->FieldByName(QStringLiteral("parcelado")).AsString() == QLatin1String("S");
    linha->Taxa = q->FieldByName(QStringLiteral("taxa")).AsCurrency();
    // Taken as a raw variant because NULL must stay distinct from a stored 0, which is a valid
    // number and is kept as 0.
    const QVariant tPag = q->FieldByName(QStringLiteral("tPag")).Value();
    linha->fTipoNFCe = TipoNFCeDoTPag(tPag);
    linha->TEF = TEFDoTPag(tPag);
    lista->Add(std::move(linha));
  }
  return lista;
}
