/*
 * Keeps the one registered maker of the printer component and turns the printer's table entries
 * into text and back. CriarVURaDOR calls the maker installed by DefinirFabricaVURaDOR, so the
 * installation has to come first. Each SetAsString splits its text with PartesTexto, converts the
 * fields on a copy of the entry and assigns the copy last, so a field that raises leaves the entry
 * as it was. The footer data at the end is plain state that callers fill and Clear partly resets.
 */
#include "ecf/UVURaDOR.h"

#include "voza/base/VOZaUtilNumeros.h"

#include <iterator>
#include <optional>

namespace {
// A static inside the function is built at its first use, so a maker can be registered even while
// other globals are still being initialised.
TFabricaVURaDOR& Fabrica() {
  static TFabricaVURaDOR f;
  return f;
}
}  // namespace

void DefinirFabricaVURaDOR(TFabricaVURaDOR AFabrica) { Fabrica() = std::move(AFabrica); }
bool VURaDORDisponivel() { return bool(Fabrica()); }

std::unique_ptr<TVURaDOR> CriarVURaDOR() {
  // Calling an empty std::function would raise std::bad_function_call; this check raises the
  // family's own error with a readable message instead.
  if (!Fabrica())
    throw EVURaDORErro(QStringLiteral("O componente de impressoras fiscais não está disponível nesta versão do programa."));
  return Fabrica()();
}

// ---- States and table entries ----

QString NomeEstadoVURaDOR(TVURaDOREstado AEstado) {
  // Indexed by the enum's value, so the names must keep the order of TVURaDOREstado: estLivre is 2
  // and finds the third entry. A value outside the table comes back as its number, 12 as "12".
  static const char* const nomes[] = {"estNaoInicializada", "estDesconhecido", "estLivre", "estVenda",
                                      "estPagamento", "estRelatorio", "estBloqueada", "estRequerZ",
                                      "estRequerX", "estNaoFiscal"};
  const int i = int(AEstado);
  return i >= 0 && i < int(std::size(nomes)) ? QLatin1String(nomes[i]) : QString::number(i);
}

namespace {

const QString kErroTipoAliquota =
    QStringLiteral("Valores válidos para TVURaDORAliquota.Tipo: \"T\" - ICMS ou \"S\" - ISS");

// The parts of a text form: split at "|", an empty last part dropped; null
// when there are fewer than Minimo.
std::optional<QStringList> PartesTexto(const QString& Texto, int Minimo) {
  QStringList p = Texto.split(QLatin1Char('|'));
  // "01|Geral|5|" splits into four parts, the last one empty, and leaves three. Just one empty
  // part is dropped, so an empty last field followed by its closing bar still counts towards
  // Minimo.
  if (!p.isEmpty() && p.last().isEmpty()) p.removeLast();
  if (p.size() < Minimo) return std::nullopt;
  return p;
}

// Numbers in the process's regional form (decimal comma).
QString NumeroTexto(double Valor) { return FloatParaTexto(Valor, FormatoRegional().SeparadorDecimal); }
QString TotalTexto(double Valor) { return NumeroTexto(ArredondarDigito(Valor, -2)); }
QString BoolTexto(bool Valor) { return Valor ? QStringLiteral("-1") : QStringLiteral("0"); }

double NumeroEstrito(const QString& Texto) { return TextoParaFloat(Texto.trimmed()); }
// The whole trimmed text must be a number: "12a" and "" raise instead of giving 12 or 0.
int InteiroEstrito(const QString& Texto) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  if (!ok) throw EVURaDORErro(QStringLiteral("\"%1\" não é um número inteiro válido").arg(Texto));
  return v;
}
// Any non-zero integer is true, so "1" is read like the "-1" that BoolTexto writes.
bool BoolEstrito(const QString& Texto) { return InteiroEstrito(Texto) != 0; }

}  // namespace

void TVURaDORAliquota::SetTipo(QChar AValue) {
  // Raised before the check, so 's' passes as 'S'. A null character is not a blank and is refused.
  QChar t = AValue.toUpper();
  if (t == QLatin1Char(' ')) t = QLatin1Char('T');
  if (t != QLatin1Char('S') && t != QLatin1Char('T')) throw EVURaDORErro(kErroTipoAliquota);
  Tipo = t;
}
QString TVURaDORAliquota::AsString() const {
  // One arg call with all the values replaces the markers in a single pass, so a "%2" inside
  // Indice stays as it is.
  return QStringLiteral("%1|%2|%3|%4|%5|").arg(QString::number(Sequencia), Indice, NumeroTexto(Aliquota), QString(Tipo),
                                             TotalTexto(Total));
}
void TVURaDORAliquota::SetAsString(const QString& AValue) {
  const auto p = PartesTexto(AValue, 5);
  if (!p) return;
  TVURaDORAliquota n = *this;
  // Kept in 8 bits: 257 would be stored as 1.
  n.Sequencia = quint8(InteiroEstrito(p->at(0)));
  n.Indice = p->at(1);
  n.Aliquota = NumeroEstrito(p->at(2));
  // An empty field is passed as a blank, which SetTipo turns into "T"; of a longer field the first
  // character counts.
  n.SetTipo(p->at(3).isEmpty() ? QLatin1Char(' ') : p->at(3).at(0));
  n.Total = NumeroEstrito(p->at(4));
  *this = n;
}

void TVURaDORTotalizadorNaoTributado::SetTipo(QChar AValue) {
  if (AValue != QLatin1Char('S') && AValue != QLatin1Char('T')) throw EVURaDORErro(kErroTipoAliquota);
  Tipo = AValue;
}
QString TVURaDORTotalizadorNaoTributado::AsString() const {
  return QStringLiteral("%1|%2|%3|").arg(Indice, QString(Tipo), TotalTexto(Total));
}
void TVURaDORTotalizadorNaoTributado::SetAsString(const QString& AValue) {
  const auto p = PartesTexto(AValue, 3);
  if (!p) return;
  TVURaDORTotalizadorNaoTributado n = *this;
  n.Indice = p->at(0);
  // Stricter than the rate entry: an empty field becomes a null character, which SetTipo refuses,
  // and lower case raises too.
  n.SetTipo(p->at(1).isEmpty() ? QChar() : p->at(1).at(0));
  n.Total = NumeroEstrito(p->at(2));
  *this = n;
}

QString TVURaDORFormaPagamento::AsString() const {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|").arg(Indice, Descricao, BoolTexto(PermiteVinculado), TotalTexto(Total),
                                                  Data.isValid() ? FormatarDataHora(Data) : QString(), TipoDoc);
}
void TVURaDORFormaPagamento::SetAsString(const QString& AValue) {
  const auto p = PartesTexto(AValue, 6);
  if (!p) return;
  TVURaDORFormaPagamento n = *this;
  n.Indice = p->at(0);
  n.Descricao = p->at(1);
  n.PermiteVinculado = BoolEstrito(p->at(2));
  n.Total = NumeroEstrito(p->at(3));
  // An invalid date is written as an empty field, so an empty field gives back an invalid
  // QDateTime instead of being parsed.
  n.Data = p->at(4).trimmed().isEmpty() ? QDateTime() : TextoParaDataHora(p->at(4));
  n.TipoDoc = p->at(5);
  *this = n;
}

QString TVURaDORRelatorioGerencial::AsString() const {
  return QStringLiteral("%1|%2|%3").arg(Indice, Descricao, QString::number(Contador));
}
void TVURaDORRelatorioGerencial::SetAsString(const QString& AValue) {
  const auto p = PartesTexto(AValue, 3);
  if (!p) return;
  TVURaDORRelatorioGerencial n = *this;
  n.Indice = p->at(0);
  n.Descricao = p->at(1);
  n.Contador = InteiroEstrito(p->at(2));
  *this = n;
}

QString TVURaDORComprovanteNaoFiscal::AsString() const {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|").arg(Indice, Descricao, BoolTexto(PermiteVinculado), FormaPagamento,
                                                  TotalTexto(Total), QString::number(Contador));
}
void TVURaDORComprovanteNaoFiscal::SetAsString(const QString& AValue) {
  const auto p = PartesTexto(AValue, 6);
  if (!p) return;
  TVURaDORComprovanteNaoFiscal n = *this;
  n.Indice = p->at(0);
  n.Descricao = p->at(1);
  n.PermiteVinculado = BoolEstrito(p->at(2));
  // The payment form comes before the total here, while TVURaDORFormaPagamento has its total at
  // position 3.
  n.FormaPagamento = p->at(3);
  n.Total = NumeroEstrito(p->at(4));
  n.Contador = InteiroEstrito(p->at(5));
  *this = n;
}

void TVURaDORInfoRodapeCupom::SetMD5(const QString& AValue) {
  QString v = AValue;
  // Longest prefix first: with "MD5" ahead of "MD5:", the text "MD5:ab" would keep its colon. The
  // comparison is done on an upper-case copy, the cut on the text itself.
  for (const char* prefixo : {"MD-5:", "MD5:", "MD5"})
    if (v.toUpper().startsWith(QLatin1String(prefixo))) {
      v = v.mid(int(qstrlen(prefixo)));
      break;
    }
  fMD5 = v;
}

// Fields not named here keep their values, among them Restaurante.Mesa, Imposto.Texto and the fuel
// list.
void TVURaDORInfoRodapeCupom::Clear() {
  Dav.clear();
  DavFarm.clear();
  DavOs.clear();
  PreVenda.clear();
  NF.clear();
  Restaurante.Imprimir = false;
  Restaurante.CER = Restaurante.COO = Restaurante.ECF = 0;
  NotaLegalDF.ValorICMS = NotaLegalDF.ValorISS = 0;
  Imposto.ValorAproximado = Imposto.ValorAproximadoFederal = Imposto.ValorAproximadoEstadual =
      Imposto.ValorAproximadoMunicipal = 0;
  Imposto.Fonte.clear();
  Imposto.Chave.clear();
  Imposto.ModoCompacto = false;
}
