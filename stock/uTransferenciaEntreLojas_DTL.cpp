/*
 * Converts the header and item lines of a transfer file to field texts and back. When writing, the
 * setters validate, round and format each value, and ToString joins the texts with "|". When
 * reading, a raw line goes first to the static Verificar functions, which name the first thing
 * wrong with it, and then to LerLinha, which copies the pieces unchecked. That order matters
 * because the typed getters turn an unreadable number into 0 instead of raising. ResumoDasLinhas
 * hashes the line texts as they stand, so a change to what ToString produces also changes the
 * digest.
 */
#include "stock/uTransferenciaEntreLojas_DTL.h"

#include "core/UString.h"
#include "core/UValidadores.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace uTransferenciaEntreLojas_DTL {

namespace {

// A value with two decimals, "." and no thousands separator.
QString Valor2(Currency v) {
  // Rounds before formatting, half away from zero: 1.005 becomes 1.01. The comma is then replaced
  // because ReNumero takes only "." as the decimal mark.
  QString t = v.RoundHalfAway(2).ToString(2);
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

const QRegularExpression& ReNumero() {
  // Digits are required on both sides of the point and no sign is allowed, so "2,00", "-1", ".5"
  // and "5." all fail. A number accepted here is therefore not negative.
  static const QRegularExpression re(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
  return re;
}
const QRegularExpression& ReInteiro() {
  static const QRegularExpression re(QStringLiteral("^[0-9]+$"));
  return re;
}

// A decimal number with "." (0 when not one).
Currency LerValor(const QString& t) {
  // The pattern is tested before the conversion, so FromString never sees a form the file does not
  // allow. An unset field also reads as 0.
  if (!ReNumero().match(t).hasMatch()) return Currency();
  bool ok = false;
  const Currency c = Currency::FromString(t, &ok);
  return ok ? c : Currency();
}

// A number of the file that a DECIMAL(Digitos, Decimais) column holds: read
// exactly (never as zero) and below 10^(Digitos - Decimais).
bool Cabe(const QString& t, int Digitos, int Decimais) {
  // Compares the scaled integer with the scaled limit, so no precision is lost. For (9, 3) the
  // limit is 10^6: 999999.999 fits and 1000000.00 does not. A number too long for Currency clears
  // ok and is refused too. Only the upper end is tested, since ReNumero has already ruled out a
  // sign.
  bool ok = false;
  const Currency c = Currency::FromString(t, &ok);
  if (!ok) return false;
  std::int64_t limite = Currency::Scale;
  for (int i = 0; i < Digitos - Decimais; ++i) limite *= 10;
  return c.Raw() < limite;
}

// A result of 0 means either a real zero or a text that is not a 64-bit integer; the caller cannot
// tell them apart.
std::int64_t LerInteiro(const QString& t) {
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  return ok ? v : 0;
}

// The pieces of a line, empty ones kept.
QStringList Pecas(const QString& linha) { return linha.split(QLatin1Char('|'), Qt::KeepEmptyParts); }

// Raises instead of reading past the end. The reference points into the list, so the list must
// outlive it. The index in the message counts from 0, where 0 is the kind letter.
const QString& Peca(const QStringList& p, int i) {
  if (i >= p.size()) throw Exception(QStringLiteral("Índice da lista fora dos limites (%1).").arg(i));
  return p.at(i);
}

// The letter is checked before the count, so a line of another kind is reported by its kind. The
// text is a fragment without a final period, to be put after the line number.
QString VerificarCampos(const QStringList& p, const QString& letra, int campos) {
  if (p.value(0) != letra)
    return QStringLiteral("o tipo da linha deve ser \"%1\"").arg(letra);
  // Empty pieces count, so a header ending in "|9.00|" has 12 fields, the last being empty notes.
  if (p.size() != campos) return QStringLiteral("a linha deve ter %1 campos e tem %2").arg(campos).arg(p.size());
  return QString();
}

}  // namespace

// The replacement is one for one: CR LF gives two blanks and the length does not change.
QString TextoDeCampo(const QString& texto) {
  QString t = texto;
  for (QChar& c : t)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('|')) c = QLatin1Char(' ');
  return t;
}

// ---------------------------------------------------------------- TPessoa

void TPessoa::SetCNPJ(const QString& valor) {
  // Punctuation goes before the validation, so "11.222.333/0001-81" is accepted here and kept as
  // 14 digits. When the number is refused, the earlier value stays.
  const QString c = RemoverCaracteresEspeciais(valor.trimmed(), false);
  if (c.isEmpty() || !UValidadores::ValidarCNPJ(c)) throw Exception(QStringLiteral("CNPJ inválido"));
  fCNPJ = c;
}

void TPessoa::SetNome(const QString& valor) { fNome = TextoDeCampo(valor.left(45)); }

void TPessoa::SetCodigoCidade(const QString& valor) {
  const QString c = valor.trimmed();
  if (c.size() != 7) throw Exception(QStringLiteral("Tamanho inválido do código da cidade"));
  fCodCidade = TextoDeCampo(c);
}

// ---------------------------------------------------------------- TCabecalho

TCabecalho::TCabecalho() : fEmitente(std::make_unique<TPessoa>()), fDestinatario(std::make_unique<TPessoa>()) {}

std::int64_t TCabecalho::ID() const { return LerInteiro(fID); }
void TCabecalho::SetID(std::int64_t valor) { fID = QString::number(valor); }

QDate TCabecalho::Data() const { return QDate::fromString(fData, QStringLiteral("yyyy-MM-dd")); }
void TCabecalho::SetData(const QDate& valor) {
  if (!valor.isValid()) throw Exception(QStringLiteral("Data de emissão inválida"));
  fData = valor.toString(QStringLiteral("yyyy-MM-dd"));
}

QTime TCabecalho::Hora() const { return QTime::fromString(fHora, QStringLiteral("HH:mm")); }
void TCabecalho::SetHora(const QTime& valor) {
  if (!valor.isValid()) throw Exception(QStringLiteral("Hora da emissão inválida"));
  fHora = valor.toString(QStringLiteral("HH:mm"));
}

Currency TCabecalho::ValorTotal() const { return LerValor(fValorTotal); }
void TCabecalho::SetValorTotal(Currency valor) {
  if (valor < Currency()) throw Exception(QStringLiteral("O valor deve ser maior ou igual a zero"));
  fValorTotal = Valor2(valor);
}

// Fills the fields directly, past the setters, so the texts stay as they are on the line. They are
// assigned one by one: a short line raises with the earlier fields already replaced.
void TCabecalho::LerLinha(const QString& linha) {
  const QStringList p = Pecas(linha);
  fID = Peca(p, 1);
  fData = Peca(p, 2);
  fHora = Peca(p, 3);
  fEmitente->fCNPJ = Peca(p, 4);
  fEmitente->fNome = Peca(p, 5);
  fEmitente->fCodCidade = Peca(p, 6);
  fDestinatario->fCNPJ = Peca(p, 7);
  fDestinatario->fNome = Peca(p, 8);
  fDestinatario->fCodCidade = Peca(p, 9);
  fValorTotal = Peca(p, 10);
  fObservacoes = Peca(p, 11);
  // value() gives an empty text for a 12-field line, where Peca would raise; an empty digest is
  // how a file without one is recognised.
  fResumo = p.value(12);
}

// The notes are cleaned here because their setter stores them raw. With no digest set the result
// has 12 fields, which is the text the digest is calculated from; once it is set, the same call
// gives all 13.
QString TCabecalho::ToString() const {
  return QStringList{QStringLiteral("C"), fID, fData, fHora, fEmitente->fCNPJ, fEmitente->fNome, fEmitente->fCodCidade,
                     fDestinatario->fCNPJ, fDestinatario->fNome, fDestinatario->fCodCidade, fValorTotal,
                     TextoDeCampo(fObservacoes)}
             .join(QLatin1Char('|')) +
         (fResumo.isEmpty() ? QString() : QLatin1Char('|') + fResumo);
}

QString TCabecalho::Verificar(const QString& linha) {
  const QStringList p = Pecas(linha);
  // 12 fields, or 13 with the digest of the lines.
  QString e = VerificarCampos(p, QStringLiteral("C"), p.size() == 13 ? 13 : 12);
  // This return also protects the fixed indexes below, which need at least 12 pieces.
  if (!e.isEmpty()) return e;
  // Uppercase digits are refused, matching the lowercase that toHex writes.
  static const QRegularExpression reResumo(QStringLiteral("^[0-9a-f]{64}$"));
  if (p.size() == 13 && !reResumo.match(p[12]).hasMatch()) return QStringLiteral("resumo das linhas inválido");
  if (!ReInteiro().match(p[1]).hasMatch()) return QStringLiteral("identificador inválido");
  if (!QDate::fromString(p[2], QStringLiteral("yyyy-MM-dd")).isValid()) return QStringLiteral("data de emissão inválida");
  if (!QTime::fromString(p[3], QStringLiteral("HH:mm")).isValid()) return QStringLiteral("hora de emissão inválida");
  // Pieces 4 and 7 are the CNPJs of sender and addressee. Only the bare 14 digits pass; the
  // punctuated form that SetCNPJ takes is an error in a file.
  for (int i : {4, 7})
    if (!ReInteiro().match(p[i]).hasMatch() || p[i].size() != 14 || !UValidadores::ValidarCNPJ(p[i]))
      return i == 4 ? QStringLiteral("CNPJ do emitente inválido") : QStringLiteral("CNPJ do destinatário inválido");
  if (!ReNumero().match(p[10]).hasMatch()) return QStringLiteral("valor total inválido");
  if (!Cabe(p[10], 10, 2)) return QStringLiteral("valor total acima do limite (99999999.99)");
  return QString();
}

// ---------------------------------------------------------------- TItem

int TItem::Item() const { return int(LerInteiro(fItem)); }
void TItem::SetItem(int valor) { fItem = QString::number(valor); }
std::int64_t TItem::IdProduto() const { return LerInteiro(fIdProduto); }
void TItem::SetIdProduto(std::int64_t valor) { fIdProduto = QString::number(valor); }
void TItem::SetNome(const QString& valor) { fNome = TextoDeCampo(valor.left(45)); }
void TItem::SetUnidade(const QString& valor) { fUnidade = TextoDeCampo(valor); }

Currency TItem::Quantidade() const { return LerValor(fQuantidade); }
void TItem::SetQuantidade(Currency valor) {
  if (valor < Currency()) throw Exception(QStringLiteral("A quantidade deve ser maior ou igual a zero"));
  // The file carries two decimals for quantities too, although the receiving column holds three:
  // 1.005 leaves as 1.01.
  fQuantidade = Valor2(valor);
}
Currency TItem::ValorCompra() const { return LerValor(fValorCompra); }
void TItem::SetValorCompra(Currency valor) {
  if (valor < Currency()) throw Exception(QStringLiteral("O valor de compra deve ser maior ou igual a zero"));
  fValorCompra = Valor2(valor);
}
Currency TItem::ValorVenda() const { return LerValor(fValorVenda); }
void TItem::SetValorVenda(Currency valor) {
  if (valor < Currency()) throw Exception(QStringLiteral("O valor de venda deve ser maior ou igual a zero"));
  fValorVenda = Valor2(valor);
}

void TItem::LerLinha(const QString& linha) {
  const QStringList p = Pecas(linha);
  fItem = Peca(p, 1);
  fIdProduto = Peca(p, 2);
  fNome = Peca(p, 3);
  fUnidade = Peca(p, 4);
  fQuantidade = Peca(p, 5);
  fValorCompra = Peca(p, 6);
  fValorVenda = Peca(p, 7);
}

QString TItem::ToString() const {
  return QStringList{QStringLiteral("I"), fItem, fIdProduto, fNome, fUnidade, fQuantidade, fValorCompra, fValorVenda}
      .join(QLatin1Char('|'));
}

QString TItem::Verificar(const QString& linha) {
  const QStringList p = Pecas(linha);
  QString e = VerificarCampos(p, QStringLiteral("I"), 8);
  // Guarantees the 8 pieces that the indexes below rely on.
  if (!e.isEmpty()) return e;
  if (!ReInteiro().match(p[1]).hasMatch()) return QStringLiteral("número do item inválido");
  if (!ReInteiro().match(p[2]).hasMatch()) return QStringLiteral("código do produto inválido");
  for (int i : {5, 6, 7})
    if (!ReNumero().match(p[i]).hasMatch())
      return i == 5 ? QStringLiteral("quantidade inválida") : QStringLiteral("valor inválido");
  // The item's columns: the quantity DECIMAL(9,3), the values DECIMAL(9,2).
  if (!Cabe(p[5], 9, 3)) return QStringLiteral("quantidade acima do limite (999999.999)");
  for (int i : {6, 7})
    if (!Cabe(p[i], 9, 2)) return QStringLiteral("valor acima do limite (9999999.99)");
  return QString();
}

// Each line is hashed with its CR LF, so the order and the boundaries of the lines count as well
// as their text. The header must be passed without its digest field.
QString ResumoDasLinhas(const QString& cabecalho, const QStringList& itens) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  h.addData(TextoParaAnsi(cabecalho) + "\r\n");
  for (const QString& l : itens) h.addData(TextoParaAnsi(l) + "\r\n");
  return QString::fromLatin1(h.result().toHex());
}

// ---------------------------------------------------------------- TListaItens

int TListaItens::Add(std::unique_ptr<TItem> item) {
  // Returns the zero-based position of the new item, the one GetObject takes.
  fItens.push_back(std::move(item));
  return int(fItens.size()) - 1;
}

}  // namespace uTransferenciaEntreLojas_DTL
