/*
 * Reads an NF-e from INI text into the document model and writes the model back as INI text, with
 * both directions driven mostly by the same tables. Each table row ties one member to the key
 * written, the keys read, a kind and, where needed, a default or a writing condition; TLeitura
 * walks the rows when reading and TEscrita when writing. The procedures Ler and Escrever near the
 * end decide which sections are taken or produced and in what order, and name list entries by
 * three-digit numbers. Row and section order matter, because some defaults are drawn from members
 * that earlier rows have already filled. TContexto carries what a row needs beyond its group: the
 * caller's defaults, the version being written and the number of the current entry.
 */
#include "dfe/nfe/pcnNFeIni.h"

#include "dfe/VOZaDFeException.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnLeitorIni.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <functional>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace pcnNFeIni {

using namespace pcnNFe;

// Three digits per level: no list of the form goes past this entry.
constexpr int kMaximoEntradas = 999;

// ---- The INI text as the form reads it ----------------------------------------

using ::TLeitorIni;

// A decimal integer with an optional sign, or a hexadecimal one after "0x" or "$".
bool InteiroIni(const QString& Texto, int& Valor) {
  // The sign is taken off first so that a hexadecimal prefix may follow it: "-0x10" gives -16 and
  // "$1F" gives 31. Blanks are not skipped, so " 5" is refused.
  QStringView t(Texto);
  bool negativo = false;
  if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
    negativo = t.front() == QLatin1Char('-');
    t = t.mid(1);
  }
  int base = 10;
  if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    base = 16;
    t = t.mid(2);
  } else if (t.startsWith(QLatin1Char('$'))) {
    base = 16;
    t = t.mid(1);
  }
  // Nothing left after the sign and prefix, as in "", "-" or "0x", is not a number.
  if (t.isEmpty()) return false;
  // The characters are checked here because toLongLong is more lenient: a second sign as in "--5"
  // would otherwise pass. isDigit also accepts digits of other scripts, hence the limit to ASCII.
  for (QChar c : t)
    if (!(c.isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(c))) || c.unicode() > 127)
      return false;
  bool ok = false;
  // The magnitude is converted in 64 bits and the sign applied afterwards, so "-2147483648" is
  // accepted while "2147483648" fails the range test below. Text too long even for 64 bits clears
  // ok.
  const qlonglong v = t.toLongLong(&ok, base);
  const qlonglong r = negativo ? -v : v;
  if (!ok || r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return false;
  // Valor is assigned on success only; on a false return the caller's variable keeps what it held.
  Valor = int(r);
  return true;
}

// The lenient form: whatever InteiroIni refuses, the empty text included, becomes Padrao without
// an error.
int InteiroOu(const QString& Texto, int Padrao) {
  int v = 0;
  return InteiroIni(Texto, v) ? v : Padrao;
}

// Raised for rows of kind Estrito, where a silent default would hide a bad file. The exception
// ends the whole reading, and members already read stay in the document.
[[noreturn]] void InteiroInvalido(const QString& Texto) {
  throw EVOZaConversaoException(QString::fromUtf8("'%1' não é um número inteiro válido").arg(Texto));
}

// "FIM" is the end mark of the form, compared with its case, so "fim" counts as a value. Most
// presence tests pass it as the default, which makes an absent key look the same as an explicit
// end.
bool Fim(const QString& v) { return v.isEmpty() || v == QLatin1String("FIM"); }

// ---- The INI text as the form writes it ----------------------------------------

class TEscritorIni {
 public:
  // Adds a key to a section, creating the section on its first use. A later call for the same
  // section appends to it wherever it stands, which lets the CST line, the table rows and vTroco
  // be written by separate calls into one section.
  void Escrever(const QString& Secao, const QString& Chave, const QString& Valor) {
    // Sections are matched without regard to case, and the spelling of the first call is the one
    // that appears in the text.
    const QString s = Secao.toLower();
    auto i = fIndice.constFind(s);
    if (i == fIndice.constEnd()) {
      // The index is the position the new section is about to take, so it has to be computed
      // before push_back. Sections are never removed or reordered, hence a stored position stays
      // valid.
      i = fIndice.insert(s, int(fSecoes.size()));
      fSecoes.push_back({Secao, {}});
    }
    auto& chaves = fSecoes[std::size_t(*i)].second;
    const QString v = Escapado(Valor);
    // A repeated key replaces the value in place and keeps its position and first spelling; two
    // lines with the same key never appear in one section. The search is linear.
    for (auto& c : chaves)
      if (c.first.compare(Chave, Qt::CaseInsensitive) == 0) {
        c.second = v;
        return;
      }
    chaves.emplace_back(Chave, v);
  }

  // Sections and keys come out in the order of their first writing, not sorted, each line closed
  // by CR LF and with no blank line between sections.
  QString Texto() const {
    QString r;
    const QLatin1String crlf("\r\n");
    for (const auto& s : fSecoes) {
      r += QLatin1Char('[') + s.first + QLatin1Char(']') + crlf;
      for (const auto& c : s.second) r += c.first + QLatin1Char('=') + c.second + crlf;
    }
    return r;
  }

 private:
  // One value, one line: what would break the line or be decoded on reading is escaped.
  static QString Escapado(const QString& v) {
    // The usual value has none of the three characters and is returned as it is, without building
    // a copy character by character.
    if (!v.contains(QLatin1Char('\\')) && !v.contains(QLatin1Char('\r')) && !v.contains(QLatin1Char('\n'))) return v;
    QString r;
    r.reserve(v.size() + 8);
    for (QChar c : v) {
      // The backslash must be escaped too: a value that literally contains the four characters
      // \x0D would otherwise turn into a carriage return on reading. For example a\b is written as
      // a\x5Cb.
      if (c == QLatin1Char('\\'))
        r += QLatin1String("\\x5C");
      else if (c == QLatin1Char('\r'))
        r += QLatin1String("\\x0D");
      else if (c == QLatin1Char('\n'))
        r += QLatin1String("\\x0A");
      else
        r += c;
    }
    return r;
  }

  // Sections in writing order, each with its keys in writing order. A vector keeps that order,
  // which a hash alone would lose.
  std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> fSecoes;
  // Lower-case section name to its position in fSecoes. Both are extended together in Escrever,
  // and a mismatch would send values to the wrong section.
  QHash<QString, int> fIndice;
};

// ---- Value forms ------------------------------------------------------------

QString Numero(double v) { return FloatParaTexto(v, FormatoRegional().SeparadorDecimal); }
// Currency goes through double so that both number types share one text form.
QString Numero(Currency v) { return Numero(v.ToDouble()); }

// A date never set is written as 30/12/1899 in the short date mask rather than as an empty value;
// DataLida turns that day back into a null date, which closes the round trip.
QString Data(const QDateTime& d) {
  const TFormatoRegional& f = FormatoRegional();
  return FormatarDataHoraMascara(d.isValid() ? d : QDateTime(QDate(1899, 12, 30), QTime(0, 0)), f.FormatoDataCurto,
                                 f);
}

QString DataHora(const QDateTime& d) {
  // A time of exactly midnight is left out, so a moment at 00:00 is written as a bare date and an
  // unset one as day zero.
  if (!d.isValid() || d.time() == QTime(0, 0)) return Data(d);
  const TFormatoRegional& f = FormatoRegional();
  return Data(d) + QLatin1Char(' ') + FormatarDataHoraMascara(d, f.FormatoHoraLongo, f);
}

// A number as a default text the reader takes back unchanged.
QString TextoPadrao(double v) { return QString::number(v, 'g', 17); }
QString TextoPadrao(Currency v) { return TextoPadrao(v.ToDouble()); }

// Day zero of the calendar, which a date never set is written as, reads as no date.
QDateTime DataLida(const QString& Texto) {
  // The comparison takes in the time as well, so only day zero at midnight becomes null; the same
  // day with another time is kept as a real date.
  const QDateTime d = TextoParaDataHora(Texto);
  return d == QDateTime(QDate(1899, 12, 30), QTime(0, 0)) ? QDateTime() : d;
}

// ---- Rows -------------------------------------------------------------------

// How a member is read and written: Data and DataHora read alike (a date,
// with or without time) and differ in what is written.
enum class TTipo { Texto, Inteiro, Estrito, Numero, Data, DataHora, Codigo };

// Bit flags, combined with Com. They act in LerLinha only and change nothing in what is written.
enum TOpcao : unsigned {
  // Assigned only when one of the keys holds a non-empty value.
  kSoComValor = 1,
  // The default applies also to an empty or unconvertible value (numbers).
  kPadraoSeInvalido = 2,
};

// What a row's default, writing condition or reading may need besides the group.
struct TContexto {
  // Set by the constructor of TLeitura and left null by TEscrita. A default may therefore use it,
  // since defaults are evaluated when reading, but a writing condition must not.
  const TPadroesIniNFe* Padroes = nullptr;
  // Assigned at the start of Escrever and left at 0 while reading, so a condition on the version
  // is meaningful only when writing.
  double Versao = 0;  // of the document written
  // Assigned just before each import addition is read, for the default of its sequence number. The
  // other lists do not set it.
  int Numero = 0;     // the entry's position, from 1
};

// One member of the group G with its INI names and conversions. L or C fills exactly one way to
// reach the member: one of Txt, Int, Moeda, Real and Dt, or the pair CodigoPara and CodigoDe. Tipo
// must agree with it, because the reader and the writer switch on Tipo and calling an empty
// std::function throws. A row with no Leitura is only written, and one with no Escrita is only
// read.
template <class G>
struct TLinha {
  const char* Escrita = nullptr;  // key written; nullptr: never written
  const char* Leitura = nullptr;  // keys read, the winner first, "|" between; "S/k" reads k of section S
  TTipo Tipo = TTipo::Texto;
  const char* Padrao = nullptr;   // default text when reading; nullptr: the kind's
  // Takes precedence over Padrao. It is evaluated when its row is read, so it sees what the rows
  // before it have already put in the group.
  std::function<QString(const G&, const TContexto&)> PadraoDe;  // a default drawn from the model
  // Consulted by the writer alone; the reader takes the keys whether the condition holds or not.
  std::function<bool(const G&, const TContexto&)> Condicao;     // written only when it holds
  unsigned Opcoes = 0;
  std::function<QString&(G&)> Txt;
  std::function<int&(G&)> Int;
  std::function<Currency&(G&)> Moeda;
  std::function<double&(G&)> Real;
  std::function<QDateTime&(G&)> Dt;
  std::function<QString(const G&)> CodigoPara;
  std::function<bool(G&, const QString&)> CodigoDe;  // false when the text is no code of the table

  // Se, PadraoPor and Com return the row itself, so the calls can be chained inside a table's
  // initialiser list.
  TLinha& Se(std::function<bool(const G&, const TContexto&)> c) {
    Condicao = std::move(c);
    return *this;
  }
  TLinha& PadraoPor(std::function<QString(const G&, const TContexto&)> p) {
    PadraoDe = std::move(p);
    return *this;
  }
  TLinha& Com(unsigned o) {
    // Flags accumulate, so a second call adds to the first instead of replacing it.
    Opcoes |= o;
    return *this;
  }
};

// Builds a row for a plain member. The type the accessor returns, not tipo, selects which function
// is filled, so the caller has to pass a matching tipo: a Currency or double member goes with
// Numero, a QString with Texto.
template <class G, class F>
TLinha<G> L(const char* escrita, const char* leitura, TTipo tipo, F membro, const char* padrao = nullptr) {
  TLinha<G> l;
  l.Escrita = escrita;
  l.Leitura = leitura;
  l.Tipo = tipo;
  l.Padrao = padrao;
  using R = std::remove_reference_t<std::invoke_result_t<F, G&>>;
  if constexpr (std::is_same_v<R, QString>)
    l.Txt = membro;
  else if constexpr (std::is_same_v<R, int>)
    l.Int = membro;
  else if constexpr (std::is_same_v<R, Currency>)
    l.Moeda = membro;
  else if constexpr (std::is_same_v<R, double>)
    l.Real = membro;
  else
    l.Dt = membro;
  return l;
}

// Builds a row for an enumerated member. E is deduced from both converters, so a pair made for
// different enumerations does not compile, and the member must accept the same type.
template <class G, class F, class E>
TLinha<G> C(const char* escrita, const char* leitura, F membro, QString (*para)(E), E (*de)(bool&, const QString&),
            const char* padrao = nullptr) {
  TLinha<G> l;
  l.Escrita = escrita;
  l.Leitura = leitura;
  l.Tipo = TTipo::Codigo;
  l.Padrao = padrao;
  // The accessor is declared for a mutable group because the reader assigns through it. Here its
  // result is only passed on to the converter, so casting the const away changes nothing.
  l.CodigoPara = [membro, para](const G& g) { return para(membro(const_cast<G&>(g))); };
  // The converted value is assigned even when the text is no code; the member then holds whatever
  // the converter returned, and the false result is the only sign of it.
  l.CodigoDe = [membro, de](G& g, const QString& s) {
    bool ok = true;
    membro(g) = de(ok, s);
    return ok;
  };
  return l;
}

// The member of g named by the expression.
#define INI_M(expr) [](auto& g) -> auto& { return g.expr; }

// The order of the rows is part of the meaning: it is the order of the keys in the text written
// and the order in which members are filled when reading.
template <class G>
using TTabela = std::vector<TLinha<G>>;

// ---- Reading ----------------------------------------------------------------

class TLeitura {
 public:
  // Both arguments are kept by reference, so the reader of the INI text and the defaults must
  // outlive this object.
  TLeitura(const TLeitorIni& Ini, const TPadroesIniNFe& Padroes) : fIni(Ini) { fContexto.Padroes = &Padroes; }

  const TLeitorIni& Ini() const { return fIni; }
  TContexto& Contexto() { return fContexto; }

  // The text of the keys in their precedence over Padrao (a present key wins, even empty).
  QString Texto(const QString& Secao, const char* Chaves, const QString& Padrao) const {
    // The keys are walked from the last to the first, each one found replacing the result, so the
    // first listed ends up winning. With "CNPJ|CNPJCPF", an empty CNPJ line beside CNPJCPF=123
    // gives the empty text; without the CNPJ line it gives 123.
    QString t = Padrao;
    const QStringList lista = QString::fromLatin1(Chaves).split(QLatin1Char('|'));
    for (auto k = lista.crbegin(); k != lista.crend(); ++k) t = TextoDe(Secao, *k, t);
    return t;
  }
  // The first key holding a valid integer, else Padrao.
  int Inteiro(const QString& Secao, const char* Chaves, int Padrao) const {
    // The same backward walk as in Texto, but a key whose text is no integer leaves the result of
    // the later keys standing instead of replacing it.
    int v = Padrao;
    const QStringList lista = QString::fromLatin1(Chaves).split(QLatin1Char('|'));
    for (auto k = lista.crbegin(); k != lista.crend(); ++k) {
      const QString* t = ValorDe(Secao, *k);
      if (t) v = InteiroOu(*t, v);
    }
    return v;
  }
  // Tests for a non-empty text in any of the keys without trimming, so a value of blanks counts if
  // the reader delivers it.
  bool AlgumComValor(const QString& Secao, const char* Chaves) const {
    for (const QString& k : QString::fromLatin1(Chaves).split(QLatin1Char('|'))) {
      const QString* t = ValorDe(Secao, k);
      if (t && !t->isEmpty()) return true;
    }
    return false;
  }
  // Whether any key of the section holds a value: an empty key written
  // beside a filled one does not hide the section.
  bool SecaoComValor(const QString& Secao) const {
    const TLeitorIni::TChavesIni* chaves = fIni.Secao(Secao);
    // A section that does not exist counts as one without values.
    if (!chaves) return false;
    for (const auto& c : *chaves)
      if (!c.second.trimmed().isEmpty()) return true;
    return false;
  }
  // The first of the keys holding a value, else Padrao.
  QString PrimeiroComValor(const QString& Secao, const char* Chaves, const QString& Padrao) const {
    // Differs from Texto in that an empty key is passed over: with CNPJ empty and CPF=123 the
    // result is 123, where Texto would give the empty text.
    for (const QString& k : QString::fromLatin1(Chaves).split(QLatin1Char('|'))) {
      const QString* t = ValorDe(Secao, k);
      if (t && !t->isEmpty()) return *t;
    }
    return Padrao;
  }
  // The long name when that section exists, else the short one.
  QString Escolher(const QString& Longo, const QString& Curto) const { return fIni.Existe(Longo) ? Longo : Curto; }

  template <class G>
  void Ler(const QString& Secao, G& g, const TTabela<G>& Tabela) const {
    // The rows run strictly in table order, which the defaults drawn from the model depend on.
    // Members without a row, or whose row has no keys to read, keep the value they had.
    for (const TLinha<G>& l : Tabela) LerLinha(Secao, g, l);
  }

  // The row whose written key is Chave (the end tests read it first).
  template <class G>
  void LerChave(const QString& Secao, G& g, const TTabela<G>& Tabela, const char* Chave) const {
    for (const TLinha<G>& l : Tabela)
      if (l.Escrita && qstrcmp(l.Escrita, Chave) == 0) LerLinha(Secao, g, l);
  }

  template <class G>
  void LerLinha(const QString& Secao, G& g, const TLinha<G>& l) const {
    // A row without keys to read exists for the writer alone, such as the item number or the
    // protocol data.
    if (!l.Leitura) return;
    // The default is worked out before the keys are looked at: PadraoDe if given, else the fixed
    // text, else the empty text.
    const QString padrao = l.PadraoDe ? l.PadraoDe(g, fContexto) : QString::fromLatin1(l.Padrao ? l.Padrao : "");
    // The integer kinds return from this first switch, so the options tested further down have no
    // effect on them.
    switch (l.Tipo) {
      case TTipo::Inteiro:
        // The default is itself text and goes through the lenient conversion, so an empty default
        // becomes 0.
        l.Int(g) = Inteiro(Secao, l.Leitura, InteiroOu(padrao, 0));
        return;
      case TTipo::Estrito: {
        // An absent key falls to the default, and a default of "FIM" or of nothing is no integer
        // either, so it throws like a malformed value.
        const QString t = Texto(Secao, l.Leitura, padrao);
        int v = 0;
        if (!InteiroIni(t, v)) InteiroInvalido(t);
        l.Int(g) = v;
        return;
      }
      default:
        break;
    }
    // The member is left untouched, not cleared, when none of the keys has a value. This is what
    // lets a second row for the same member refine the first without erasing it.
    if ((l.Opcoes & kSoComValor) && !AlgumComValor(Secao, l.Leitura)) return;
    const QString t = Texto(Secao, l.Leitura, padrao);
    switch (l.Tipo) {
      case TTipo::Texto:
        l.Txt(g) = t;
        break;
      case TTipo::Numero: {
        // With kPadraoSeInvalido a key that is present but empty falls back to the default instead
        // of 0. With qCom at 12.5 and a line "qTrib=", t is empty, base is 12.5 and qTrib becomes
        // 12.5; without the option it would be 0.
        const double base = (l.Opcoes & kPadraoSeInvalido) ? TextoParaFloatDef(padrao, 0) : 0;
        const double v = TextoParaFloatDef(t, base);
        // A filled Moeda accessor tells a Currency member from a double one. The first is rounded
        // to the four decimals of Currency; the second, used for the unit prices, keeps the full
        // value.
        if (l.Moeda)
          l.Moeda(g) = Currency::FromDoubleHalfEven(v);
        else
          l.Real(g) = v;
        break;
      }
      case TTipo::Data:
      case TTipo::DataHora:
        l.Dt(g) = DataLida(t);
        break;
      case TTipo::Codigo:
        // The outcome is kept for the caller, since LerLinha returns nothing. Any later row of a
        // code kind overwrites it.
        fUltimoCodigoValido = l.CodigoDe(g, t);
        break;
      default:
        break;
    }
  }

  // Valid only for the last code row read, so it has to be asked right after the LerLinha of the
  // CST and before anything else is read.
  bool UltimoCodigoValido() const { return fUltimoCodigoValido; }

  // Reads entries from 001 while Continua(section, number) holds, each into
  // a new entry of Lista by Ler(section, entry, number).
  template <class Lista, class FNome, class FContinua, class FLer>
  void LerLista(Lista& lista, FNome nome, FContinua continua, FLer ler) {
    // The first number that fails the test ends the list, so a gap hides what follows: with
    // entries 001, 002 and 004 only two are read.
    for (int n = 1; n <= kMaximoEntradas; ++n) {
      const QString secao = nome(n);
      // The test comes before New, so no empty entry is left at the end of the list.
      if (!continua(secao)) break;
      // The entry is added before it is filled; if ler throws, the list keeps the partly filled
      // entry.
      ler(secao, lista.New(), n);
    }
  }

 private:
  const QString* ValorDe(const QString& Secao, const QString& Chave) const {
    // "Total/ValorServicos" is cut at the first slash into section Total and key ValorServicos,
    // and the section of the caller is ignored for that key.
    const qsizetype barra = Chave.indexOf(QLatin1Char('/'));
    if (barra < 0) return fIni.Valor(Secao, Chave);
    return fIni.Valor(Chave.left(barra), Chave.mid(barra + 1));
  }
  QString TextoDe(const QString& Secao, const QString& Chave, const QString& Padrao) const {
    // A null pointer means the key is absent; a present but empty value is returned as the empty
    // text and wins over Padrao.
    const QString* v = ValorDe(Secao, Chave);
    return v ? *v : Padrao;
  }

  const TLeitorIni& fIni;
  TContexto fContexto;
  // Mutable because LerLinha is const for the reading object and still has to report whether a
  // code was valid.
  mutable bool fUltimoCodigoValido = true;
};

// Zero-padded to three digits, 7 giving "007", so that numbers written one after the other in a
// section name stay separable.
QString Num3(int n) { return NumeroComZeros(n, 3); }

// ---- Writing ----------------------------------------------------------------

class TEscrita {
 public:
  // The document is held by reference and filled as the calls come, so it must outlive this
  // object.
  explicit TEscrita(TEscritorIni& Doc) : fDoc(Doc) {}
  TContexto& Contexto() { return fContexto; }

  template <class G>
  void Escrever(const QString& Secao, const G& g, const TTabela<G>& Tabela) {
    for (const TLinha<G>& l : Tabela) EscreverLinha(Secao, g, l);
  }

  template <class G>
  void EscreverLinha(const QString& Secao, const G& g, const TLinha<G>& l) {
    // A row whose condition fails leaves no trace in the text: the key is missing, not empty, and
    // a reader then applies its own default.
    if (!l.Escrita || (l.Condicao && !l.Condicao(g, fContexto))) return;
    G& m = const_cast<G&>(g);  // the accessors are shared with the reader; nothing is changed here
    QString v;
    switch (l.Tipo) {
      case TTipo::Texto:
        v = l.Txt(m);
        break;
      case TTipo::Inteiro:
      // The strictness concerns reading only; both integer kinds are written alike.
      case TTipo::Estrito:
        v = QString::number(l.Int(m));
        break;
      case TTipo::Numero:
        v = l.Moeda ? Numero(l.Moeda(m)) : Numero(l.Real(m));
        break;
      case TTipo::Data:
        v = Data(l.Dt(m));
        break;
      case TTipo::DataHora:
        v = DataHora(l.Dt(m));
        break;
      case TTipo::Codigo:
        v = l.CodigoPara(g);
        break;
    }
    fDoc.Escrever(Secao, QString::fromLatin1(l.Escrita), v);
  }

  // For single values that belong to no table, such as the version, the type of a reference or the
  // change of the payments.
  void Escrever(const QString& Secao, const char* Chave, const QString& Valor) {
    fDoc.Escrever(Secao, QString::fromLatin1(Chave), Valor);
  }

 private:
  TEscritorIni& fDoc;
  TContexto fContexto;
};

// A list the three-digit numbering can name; the message says which one passes.
template <class Lista>
void ConferirTamanho(const Lista& l, const char* Nome) {
  // Exactly 999 entries pass and 1000 throw. A fourth digit would make the section names ambiguous
  // and could not be read back, since the reading loops stop at the same limit.
  if (l.Count() > kMaximoEntradas)
    throw EVOZaDFeException(QString::fromUtf8("A NF-e tem %1 entradas em \"%2\"; o formato INI numera no máximo %3 "
                                              "por lista. Divida o documento ou exporte-o em XML.")
                                .arg(l.Count())
                                .arg(QString::fromLatin1(Nome))
                                .arg(kMaximoEntradas));
}

// ---- The tables: document level ---------------------------------------------

using T = TTipo;

const TTabela<TNFe>& Identificacao() {
  // Built on the first call and kept for the life of the program; the language makes that first
  // initialisation safe between threads. The other tables follow the same pattern.
  static const TTabela<TNFe> t = [] {
    using N = TNFe;
    TTabela<N> r;
    // Written only in this section; when reading, the state code is set by a row of the emitter's
    // table.
    r.push_back(L<N>("cUF", nullptr, T::Inteiro, INI_M(Ide.cUF)));
    r.push_back(L<N>("Codigo", "Codigo|cNF", T::Inteiro, INI_M(Ide.cNF), "0"));
    r.push_back(L<N>("natOp", "NaturezaOperacao|natOp", T::Texto, INI_M(Ide.natOp)));
    r.push_back(C<N>("indPag", "FormaPag|indPag", INI_M(Ide.indPag), IndicadorPagamentoToStr, StrToIndicadorPagamento,
                     "0"));
    // With Modelo=abc and mod=55 the unreadable first key is passed over and the result is 55;
    // when neither holds an integer it is 65.
    r.push_back(L<N>("Modelo", "Modelo|mod", T::Inteiro, INI_M(Ide.modelo), "65"));
    r.push_back(L<N>("Serie", "Serie", T::Inteiro, INI_M(Ide.serie), "1"));
    r.push_back(L<N>("nNF", "Numero|nNF", T::Inteiro, INI_M(Ide.nNF), "0"));
    r.push_back(L<N>("dEmi", "Emissao|dEmi|dhEmi", T::DataHora, INI_M(Ide.dEmi)));
    r.push_back(L<N>("dSaiEnt", "Saida|dSaiEnt|dhSaiEnt", T::DataHora, INI_M(Ide.dSaiEnt)));
    // Read but not written back. There is no separate key for the exit time in the text produced.
    r.push_back(L<N>(nullptr, "hSaiEnt", T::Data, INI_M(Ide.hSaiEnt)));
    r.push_back(C<N>("tpNF", "Tipo|tpNF", INI_M(Ide.tpNF), TipoNFeToStr, StrToTipoNFe, "1"));
    r.push_back(C<N>("idDest", "idDest", INI_M(Ide.idDest), DestinoOperacaoToStr, StrToDestinoOperacao, "1"));
    // Read here first, and the emitter's table later looks at the result to decide whether to
    // replace it, so this section must be read before the emitter's.
    r.push_back(L<N>("cMunFG", "cMunFG", T::Inteiro, INI_M(Ide.cMunFG)));
    // The environment has no fixed default: a file that does not name it takes the one the caller
    // passed in. A key that is present but empty does not fall back to it.
    r.push_back(C<N>("tpAmb", "tpAmb", INI_M(Ide.tpAmb), TipoAmbienteToStr, StrToTipoAmbiente)
                    .PadraoPor([](const N&, const TContexto& c) { return c.Padroes->tpAmb; }));
    r.push_back(C<N>("tpImp", "tpImp", INI_M(Ide.tpImp), TipoImpressaoToStr, StrToTipoImpressao, "1"));
    // Like the environment, the emission type of a file that does not state it comes from the
    // caller's defaults.
    r.push_back(C<N>("tpemis", "tpEmis", INI_M(Ide.tpEmis), TipoEmissaoToStr, StrToTipoEmissao)
                    .PadraoPor([](const N&, const TContexto& c) { return c.Padroes->tpEmis; }));
    r.push_back(C<N>("finNFe", "Finalidade|finNFe", INI_M(Ide.finNFe), FinNFeToStr, StrToFinNFe, "0"));
    r.push_back(C<N>("indFinal", "indFinal", INI_M(Ide.indFinal), ConsumidorFinalToStr, StrToConsumidorFinal, "0"));
    r.push_back(C<N>("indPres", "indPres", INI_M(Ide.indPres), PresencaCompradorToStr, StrToPresencaComprador, "0"));
    r.push_back(C<N>("procEmi", "procEmi", INI_M(Ide.procEmi), ProcessoEmissaoToStr, StrToProcessoEmissao, "0"));
    r.push_back(L<N>("verProc", "verProc", T::Texto, INI_M(Ide.verProc), "VOZaNFe"));
    r.push_back(L<N>("dhCont", "dhCont", T::DataHora, INI_M(Ide.dhCont)));
    r.push_back(L<N>("xJust", "xJust", T::Texto, INI_M(Ide.xJust)));
    return r;
  }();
  return t;
}

// The references by kind: "NFe", "NF", "NFP", "CTe", "ECF".
const TTabela<TNFrefCollectionItem>& Referencia(const QString& Tipo) {
  using R = TNFrefCollectionItem;
  // One table for each kind, all over the same entry type, so a reference fills only the members
  // of its own kind.
  static const TTabela<R> nfe = {L<R>("refNFe", "refNFe", T::Texto, INI_M(refNFe))};
  static const TTabela<R> cte = {L<R>("refCTe", "refCTe", T::Texto, INI_M(refCTe))};
  // The model of this kind is an integer, while the rural producer's table below keeps it as text
  // and leading zeros with it.
  static const TTabela<R> nf = {L<R>("cUF", "cUF", T::Inteiro, INI_M(RefNF.cUF)),
                                L<R>("AAMM", "AAMM", T::Texto, INI_M(RefNF.AAMM)),
                                L<R>("CNPJ", "CNPJ", T::Texto, INI_M(RefNF.CNPJ)),
                                L<R>("Modelo", "Modelo|mod", T::Inteiro, INI_M(RefNF.modelo)),
                                L<R>("Serie", "Serie", T::Inteiro, INI_M(RefNF.serie)),
                                L<R>("nNF", "nNF", T::Inteiro, INI_M(RefNF.nNF))};
  // The three document keys lead to one member, and the key CNPJ is the one written whichever
  // document it holds.
  static const TTabela<R> nfp = {L<R>("cUF", "cUF", T::Inteiro, INI_M(RefNFP.cUF)),
                                 L<R>("AAMM", "AAMM", T::Texto, INI_M(RefNFP.AAMM)),
                                 L<R>("CNPJ", "CNPJ|CPF|CNPJCPF", T::Texto, INI_M(RefNFP.CNPJCPF)),
                                 L<R>("IE", "IE", T::Texto, INI_M(RefNFP.IE)),
                                 L<R>("Modelo", "Modelo|mod", T::Texto, INI_M(RefNFP.modelo)),
                                 L<R>("Serie", "Serie", T::Inteiro, INI_M(RefNFP.serie)),
                                 L<R>("nNF", "nNF", T::Inteiro, INI_M(RefNFP.nNF))};
  // Writing and reading the model are split into two rows because the written key has the lowest
  // precedence when reading.
  static const TTabela<R> ecf = {
      C<R>("modelo", nullptr, INI_M(RefECF.modelo), ECFModRefToStr, StrToECFModRef),
      // The key the writer writes is read too, after the others.
      C<R>(nullptr, "ModECF|mod|modelo", INI_M(RefECF.modelo), ECFModRefToStr, StrToECFModRef),
      L<R>("nECF", "nECF", T::Texto, INI_M(RefECF.nECF)), L<R>("nCOO", "nCOO", T::Texto, INI_M(RefECF.nCOO))};
  // An unknown type gets this empty table: the caller still has an entry, but no member of it is
  // filled.
  static const TTabela<R> nenhuma;
  // The type is compared in capitals, so the "NFe" the writer produces and the "NFE" inferred by
  // the reader select the same table.
  const QString k = Tipo.toUpper();
  if (k == QLatin1String("NFE")) return nfe;
  if (k == QLatin1String("CTE")) return cte;
  if (k == QLatin1String("NF")) return nf;
  if (k == QLatin1String("NFP")) return nfp;
  if (k == QLatin1String("ECF")) return ecf;
  return nenhuma;
}

const TTabela<TNFe>& Emitente() {
  // The group is the whole document rather than the emitter alone, because the last two rows put
  // values into the identification.
  static const TTabela<TNFe> t = [] {
    using N = TNFe;
    return TTabela<N>{
        L<N>("CNPJCPF", "CNPJ|CNPJCPF", T::Texto, INI_M(Emit.CNPJCPF)),
        L<N>("xNome", "Razao|xNome", T::Texto, INI_M(Emit.xNome)),
        L<N>("xFant", "Fantasia|xFant", T::Texto, INI_M(Emit.xFant)),
        L<N>("IE", "IE", T::Texto, INI_M(Emit.IE)),
        L<N>("IEST", "IEST", T::Texto, INI_M(Emit.IEST)),
        L<N>("IM", "IM", T::Texto, INI_M(Emit.IM)),
        L<N>("CNAE", "CNAE", T::Texto, INI_M(Emit.CNAE)),
        C<N>("CRT", "CRT", INI_M(Emit.CRT), CRTToStr, StrToCRT, "3"),
        L<N>("xLgr", "Logradouro|xLgr", T::Texto, INI_M(Emit.EnderEmit.xLgr)),
        L<N>("nro", "Numero|nro", T::Texto, INI_M(Emit.EnderEmit.nro)).Com(kSoComValor),
        L<N>("xCpl", "Complemento|xCpl", T::Texto, INI_M(Emit.EnderEmit.xCpl)).Com(kSoComValor),
        L<N>("xBairro", "Bairro|xBairro", T::Texto, INI_M(Emit.EnderEmit.xBairro)),
        L<N>("cMun", "CidadeCod|cMun", T::Inteiro, INI_M(Emit.EnderEmit.cMun)),
        L<N>("xMun", "Cidade|xMun", T::Texto, INI_M(Emit.EnderEmit.xMun)),
        L<N>("UF", "UF", T::Texto, INI_M(Emit.EnderEmit.UF)),
        L<N>("CEP", "CEP", T::Inteiro, INI_M(Emit.EnderEmit.CEP)),
        L<N>("cPais", "PaisCod|cPais", T::Inteiro, INI_M(Emit.EnderEmit.cPais), "1058"),
        L<N>("xPais", "Pais|xPais", T::Texto, INI_M(Emit.EnderEmit.xPais), "BRASIL"),
        L<N>("Fone", "Fone", T::Texto, INI_M(Emit.EnderEmit.fone)),
        // The identification's state and city come from the emitter's section.
        L<N>(nullptr, "cUF", T::Inteiro, INI_M(Ide.cUF)).PadraoPor([](const N& n, const TContexto&) {
          // Works because the row for UF stands earlier in this table and has been read by now. An
          // integer under cUF in the emitter's section still wins over the state's code.
          return QString::number(UFToCodigo(n.Emit.EnderEmit.UF));
        }),
        // A file that names the taxable event's place (a note of a branch
        // or a peer's) keeps it; without one it is the emitter's city.
        L<N>(nullptr, "cMunFG", T::Inteiro, INI_M(Ide.cMunFG)).PadraoPor([](const N& n, const TContexto&) {
          // With a place of 0 in the identification and an emitter's city of 1234567 the result is
          // 1234567; with 7654321 already in the identification that number stays. An integer
          // under cMunFG in the emitter's own section overrides both.
          return QString::number(n.Ide.cMunFG > 0 ? n.Ide.cMunFG : n.Emit.EnderEmit.cMun);
        })};
  }();
  return t;
}

const TTabela<TAvulsa>& Avulsa() {
  using A = TAvulsa;
  // Both dates are of kind Data, so a time they may carry is not written.
  static const TTabela<A> t = {
      L<A>("CNPJ", "CNPJ", T::Texto, INI_M(CNPJ)),         L<A>("xOrgao", "xOrgao", T::Texto, INI_M(xOrgao)),
      L<A>("matr", "matr", T::Texto, INI_M(matr)),         L<A>("xAgente", "xAgente", T::Texto, INI_M(xAgente)),
      L<A>("fone", "fone", T::Texto, INI_M(fone)),         L<A>("UF", "UF", T::Texto, INI_M(UF)),
      L<A>("nDAR", "nDAR", T::Texto, INI_M(nDAR)),         L<A>("dEmi", "dEmi", T::Data, INI_M(dEmi)),
      L<A>("vDAR", "vDAR", T::Numero, INI_M(vDAR)),        L<A>("repEmi", "repEmi", T::Texto, INI_M(repEmi)),
      L<A>("dPag", "dPag", T::Data, INI_M(dPag))};
  return t;
}

const TTabela<TNFe>& Destinatario() {
  // The three document keys fill one member, CNPJ winning whenever that line exists, even empty.
  // The number and the complement of the address are assigned only from a non-empty value, so an
  // empty line does not overwrite what the model holds.
  static const TTabela<TNFe> t = [] {
    using N = TNFe;
    return TTabela<N>{
        L<N>("idEstrangeiro", "idEstrangeiro", T::Texto, INI_M(Dest.idEstrangeiro)),
        L<N>("CNPJCPF", "CNPJ|CNPJCPF|CPF", T::Texto, INI_M(Dest.CNPJCPF)),
        L<N>("xNome", "NomeRazao|xNome", T::Texto, INI_M(Dest.xNome)),
        C<N>("indIEDest", "indIEDest", INI_M(Dest.indIEDest), IndIEDestToStr, StrToIndIEDest, "1"),
        L<N>("IE", "IE", T::Texto, INI_M(Dest.IE)),
        L<N>("ISUF", "ISUF", T::Texto, INI_M(Dest.ISUF)),
        L<N>("IM", "IM", T::Texto, INI_M(Dest.IM)),
        L<N>("Email", "Email", T::Texto, INI_M(Dest.Email)),
        L<N>("xLgr", "Logradouro|xLgr", T::Texto, INI_M(Dest.EnderDest.xLgr)),
        L<N>("nro", "Numero|nro", T::Texto, INI_M(Dest.EnderDest.nro)).Com(kSoComValor),
        L<N>("xCpl", "Complemento|xCpl", T::Texto, INI_M(Dest.EnderDest.xCpl)).Com(kSoComValor),
        L<N>("xBairro", "Bairro|xBairro", T::Texto, INI_M(Dest.EnderDest.xBairro)),
        L<N>("cMun", "CidadeCod|cMun", T::Inteiro, INI_M(Dest.EnderDest.cMun)),
        L<N>("xMun", "Cidade|xMun", T::Texto, INI_M(Dest.EnderDest.xMun)),
        L<N>("UF", "UF", T::Texto, INI_M(Dest.EnderDest.UF)),
        L<N>("CEP", "CEP", T::Inteiro, INI_M(Dest.EnderDest.CEP)),
        L<N>("cPais", "PaisCod|cPais", T::Inteiro, INI_M(Dest.EnderDest.cPais), "1058"),
        L<N>("xPais", "Pais|xPais", T::Texto, INI_M(Dest.EnderDest.xPais), "BRASIL"),
        L<N>("Fone", "Fone", T::Texto, INI_M(Dest.EnderDest.fone))};
  }();
  return t;
}

// Retirada and Entrega.
const TTabela<TLocalNFe>& Local() {
  using E = TLocalNFe;
  // One table serves both places through their common base type. The rows from the name onwards
  // carry no written key: they are accepted from a file but do not appear in the text produced.
  static const TTabela<E> t = {
      L<E>("CNPJCPF", "CNPJ|CPF|CNPJCPF", T::Texto, INI_M(CNPJCPF)),
      L<E>("xLgr", "xLgr", T::Texto, INI_M(xLgr)),
      L<E>("nro", "nro", T::Texto, INI_M(nro)),
      L<E>("xCpl", "xCpl", T::Texto, INI_M(xCpl)),
      L<E>("xBairro", "xBairro", T::Texto, INI_M(xBairro)),
      L<E>("cMun", "cMun", T::Inteiro, INI_M(cMun)),
      L<E>("xMun", "xMun", T::Texto, INI_M(xMun)),
      L<E>("UF", "UF", T::Texto, INI_M(UF)),
      L<E>(nullptr, "xNome", T::Texto, INI_M(xNome)),
      L<E>(nullptr, "CEP", T::Inteiro, INI_M(CEP)),
      L<E>(nullptr, "PaisCod|cPais", T::Inteiro, INI_M(cPais), "1058"),
      L<E>(nullptr, "Pais|xPais", T::Texto, INI_M(xPais), "BRASIL"),
      L<E>(nullptr, "Fone", T::Texto, INI_M(fone)),
      L<E>(nullptr, "Email", T::Texto, INI_M(Email)),
      L<E>(nullptr, "IE", T::Texto, INI_M(IE))};
  return t;
}

const TTabela<TICMSTot>& Total() {
  using G = TICMSTot;
  // The descriptive name wins over the layout's name, and the layout's name is the one written.
  // Without either key the total becomes 0, not the sum of the items.
  static const TTabela<G> t = {L<G>("vBC", "BaseICMS|vBC", T::Numero, INI_M(vBC)),
                               L<G>("vICMS", "ValorICMS|vICMS", T::Numero, INI_M(vICMS)),
                               L<G>("vICMSDeson", "vICMSDeson", T::Numero, INI_M(vICMSDeson)),
                               L<G>("vFCP", "ValorFCP|vFCP", T::Numero, INI_M(vFCP)),
                               L<G>("vICMSUFDest", "vICMSUFDest", T::Numero, INI_M(vICMSUFDest)),
                               L<G>("vICMSUFRemet", "vICMSUFRemet", T::Numero, INI_M(vICMSUFRemet)),
                               L<G>("vFCPUFDest", "vFCPUFDest", T::Numero, INI_M(vFCPUFDest)),
                               L<G>("vBCST", "BaseICMSSubstituicao|vBCST", T::Numero, INI_M(vBCST)),
                               L<G>("vST", "ValorICMSSubstituicao|vST", T::Numero, INI_M(vST)),
                               L<G>("vFCPST", "ValorFCPST|vFCPST", T::Numero, INI_M(vFCPST)),
                               L<G>("vFCPSTRet", "ValorFCPSTRet|vFCPSTRet", T::Numero, INI_M(vFCPSTRet)),
                               L<G>("vProd", "ValorProduto|vProd", T::Numero, INI_M(vProd)),
                               L<G>("vFrete", "ValorFrete|vFrete", T::Numero, INI_M(vFrete)),
                               L<G>("vSeg", "ValorSeguro|vSeg", T::Numero, INI_M(vSeg)),
                               L<G>("vDesc", "ValorDesconto|vDesc", T::Numero, INI_M(vDesc)),
                               L<G>("vII", "ValorII|vII", T::Numero, INI_M(vII)),
                               L<G>("vIPI", "ValorIPI|vIPI", T::Numero, INI_M(vIPI)),
                               L<G>("vIPIDevol", "ValorIPIDevol|vIPIDevol", T::Numero, INI_M(vIPIDevol)),
                               L<G>("vPIS", "ValorPIS|vPIS", T::Numero, INI_M(vPIS)),
                               L<G>("vCOFINS", "ValorCOFINS|vCOFINS", T::Numero, INI_M(vCOFINS)),
                               L<G>("vOutro", "ValorOutrasDespesas|vOutro", T::Numero, INI_M(vOutro)),
                               L<G>("vNF", "ValorNota|vNF", T::Numero, INI_M(vNF)),
                               L<G>("vTotTrib", "vTotTrib", T::Numero, INI_M(vTotTrib))};
  return t;
}

const TTabela<TISSQNtot>& ISSQNtot() {
  using G = TISSQNtot;
  // The first five values are looked for in the section Total under their long names, then in this
  // section under the layout's names. With ValorServicos=50 in Total and vServ=40 here, the result
  // is 50. The writer puts them here, where the second key finds them again.
  static const TTabela<G> t = {
      L<G>("vServ", "Total/ValorServicos|vServ", T::Numero, INI_M(vServ)),
      L<G>("vBC", "Total/ValorBaseISS|vBC", T::Numero, INI_M(vBC)),
      L<G>("vISS", "Total/ValorISSQN|vISS", T::Numero, INI_M(vISS)),
      L<G>("vPIS", "Total/ValorPISISS|vPIS", T::Numero, INI_M(vPIS)),
      L<G>("vCOFINS", "Total/ValorCONFINSISS|vCOFINS", T::Numero, INI_M(vCOFINS)),
      L<G>("dCompet", "dCompet", T::DataHora, INI_M(dCompet)),
      L<G>("vDeducao", "vDeducao", T::Numero, INI_M(vDeducao)),
      L<G>("vOutro", "vOutro", T::Numero, INI_M(vOutro)),
      L<G>("vDescIncond", "vDescIncond", T::Numero, INI_M(vDescIncond)),
      L<G>("vDescCond", "vDescCond", T::Numero, INI_M(vDescCond)),
      L<G>("vISSRet", "vISSRet", T::Numero, INI_M(vISSRet)),
      C<G>("cRegTrib", "cRegTrib", INI_M(cRegTrib), RegTribISSQNToStr, StrToRegTribISSQN, "1")};
  return t;
}

const TTabela<TretTrib>& RetTrib() {
  using G = TretTrib;
  // The names are the same in both directions and no row has a condition, so the section is
  // written in full even when every value is zero.
  static const TTabela<G> t = {L<G>("vRetPIS", "vRetPIS", T::Numero, INI_M(vRetPIS)),
                               L<G>("vRetCOFINS", "vRetCOFINS", T::Numero, INI_M(vRetCOFINS)),
                               L<G>("vRetCSLL", "vRetCSLL", T::Numero, INI_M(vRetCSLL)),
                               L<G>("vBCIRRF", "vBCIRRF", T::Numero, INI_M(vBCIRRF)),
                               L<G>("vIRRF", "vIRRF", T::Numero, INI_M(vIRRF)),
                               L<G>("vBCRetPrev", "vBCRetPrev", T::Numero, INI_M(vBCRetPrev)),
                               L<G>("vRetPrev", "vRetPrev", T::Numero, INI_M(vRetPrev))};
  return t;
}

const TTabela<TTransp>& Transportador() {
  using G = TTransp;
  // One section carries three groups of the model: the carrier, the withheld tax and the vehicle.
  // That is why keys such as Valor and Aliquota mean the freight's tax here and something else in
  // the item sections.
  static const TTabela<G> t = {
      C<G>("modFrete", "FretePorConta|modFrete", INI_M(modFrete), modFreteToStr, StrTomodFrete, "0"),
      L<G>("CNPJCPF", "CNPJCPF", T::Texto, INI_M(Transporta.CNPJCPF)),
      L<G>("xNome", "NomeRazao|xNome", T::Texto, INI_M(Transporta.xNome)),
      L<G>("IE", "IE", T::Texto, INI_M(Transporta.IE)),
      L<G>("xEnder", "Endereco|xEnder", T::Texto, INI_M(Transporta.xEnder)),
      L<G>("xMun", "Cidade|xMun", T::Texto, INI_M(Transporta.xMun)),
      L<G>("UF", "UF", T::Texto, INI_M(Transporta.UF)),
      L<G>("vServ", "ValorServico|vServ", T::Numero, INI_M(retTransp.vServ)),
      L<G>("vBCRet", "ValorBase|vBCRet", T::Numero, INI_M(retTransp.vBCRet)),
      L<G>("pICMSRet", "Aliquota|pICMSRet", T::Numero, INI_M(retTransp.pICMSRet)),
      L<G>("vICMSRet", "Valor|vICMSRet", T::Numero, INI_M(retTransp.vICMSRet)),
      L<G>("CFOP", "CFOP", T::Texto, INI_M(retTransp.CFOP)),
      L<G>("cMunFG", "CidadeCod|cMunFG", T::Inteiro, INI_M(retTransp.cMunFG)),
      L<G>("Placa", "Placa", T::Texto, INI_M(veicTransp.placa)),
      L<G>("UFPlaca", "UFPlaca", T::Texto, INI_M(veicTransp.UF)),
      L<G>("RNTC", "RNTC", T::Texto, INI_M(veicTransp.RNTC)),
      L<G>("vagao", "vagao", T::Texto, INI_M(vagao)),
      L<G>("balsa", "balsa", T::Texto, INI_M(balsa))};
  return t;
}

const TTabela<TVeiculoNFe>& Reboque() {
  using G = TVeiculoNFe;
  // Declared on the base type of a vehicle; the callers cast the trailer entry to it.
  static const TTabela<G> t = {L<G>("placa", "placa", T::Texto, INI_M(placa)), L<G>("UF", "UF", T::Texto, INI_M(UF)),
                               L<G>("RNTC", "RNTC", T::Texto, INI_M(RNTC))};
  return t;
}

const TTabela<TVolCollectionItem>& Volume() {
  using G = TVolCollectionItem;
  // The quantity is strict: the list accepts an entry when the key is neither empty nor "FIM", so
  // text such as "abc" reaches this row and raises a conversion error instead of counting as 0.
  static const TTabela<G> t = {L<G>("qVol", "Quantidade|qVol", T::Estrito, INI_M(qVol), "FIM"),
                               L<G>("esp", "Especie|esp", T::Texto, INI_M(esp)),
                               L<G>("marca", "Marca", T::Texto, INI_M(marca)),
                               L<G>("nVol", "Numeracao|nVol", T::Texto, INI_M(nVol)),
                               L<G>("pesoL", "PesoLiquido|pesoL", T::Numero, INI_M(pesoL)),
                               L<G>("pesoB", "PesoBruto|pesoB", T::Numero, INI_M(pesoB))};
  return t;
}

const TTabela<TLacresCollectionItem>& Lacre() {
  using G = TLacresCollectionItem;
  static const TTabela<G> t = {L<G>("nLacre", "nLacre", T::Texto, INI_M(nLacre))};
  return t;
}

const TTabela<TFat>& Fatura() {
  using G = TFat;
  // The key Numero is the invoice number here and the house number in the address tables; the
  // section tells them apart.
  static const TTabela<G> t = {L<G>("nFat", "Numero|nFat", T::Texto, INI_M(nFat)),
                               L<G>("vOrig", "ValorOriginal|vOrig", T::Numero, INI_M(vOrig)),
                               L<G>("vDesc", "ValorDesconto|vDesc", T::Numero, INI_M(vDesc)),
                               L<G>("vLiq", "ValorLiquido|vLiq", T::Numero, INI_M(vLiq))};
  return t;
}

const TTabela<TDupCollectionItem>& Duplicata() {
  using G = TDupCollectionItem;
  // The due date is written without a time. The number of the instalment is also the key that
  // decides whether the entry exists.
  static const TTabela<G> t = {L<G>("nDup", "Numero|nDup", T::Texto, INI_M(nDup)),
                               L<G>("dVenc", "DataVencimento|dVenc", T::Data, INI_M(dVenc)),
                               L<G>("vDup", "Valor|vDup", T::Numero, INI_M(vDup))};
  return t;
}

const TTabela<TpagCollectionItem>& Pagamento() {
  using G = TpagCollectionItem;
  // The change is missing from these rows on purpose of the model: vTroco belongs to the list of
  // payments, not to one payment, and is handled next to the list in Ler and Escrever.
  static const TTabela<G> t = {
      C<G>("tPag", "tpag", INI_M(tPag), FormaPagamentoToStr, StrToFormaPagamento),
      L<G>("vPag", "vPag", T::Numero, INI_M(vPag)),
      C<G>("indPag", "indPag", INI_M(indPag), IndicadorPagamentoToStr, StrToIndicadorPagamento, "0"),
      C<G>("tpIntegra", "tpIntegra", INI_M(tpIntegra), TpIntegraToStr, StrToTpIntegra),
      L<G>("CNPJ", "CNPJ", T::Texto, INI_M(CNPJ)),
      C<G>("tBand", "tBand", INI_M(tBand), BandeiraCartaoToStr, StrToBandeiraCartao, "99"),
      L<G>("cAut", "cAut", T::Texto, INI_M(cAut))};
  return t;
}

const TTabela<TInfAdic>& DadosAdicionais() {
  using G = TInfAdic;
  // The single texts only; the numbered remarks and processes are lists with sections of their
  // own.
  static const TTabela<G> t = {L<G>("infAdFisco", "Fisco|infAdFisco", T::Texto, INI_M(infAdFisco)),
                               L<G>("infCpl", "Complemento|infCpl", T::Texto, INI_M(infCpl))};
  return t;
}

const TTabela<TObservacaoNFe>& Observacao() {
  using G = TObservacaoNFe;
  // Shared by the taxpayer's and the tax authority's remarks, whose entry types both derive from
  // this group.
  static const TTabela<G> t = {L<G>("xCampo", "Campo|xCampo", T::Texto, INI_M(xCampo)),
                               L<G>("xTexto", "Texto|xTexto", T::Texto, INI_M(xTexto))};
  return t;
}

const TTabela<TprocRefCollectionItem>& ProcRef() {
  using G = TprocRefCollectionItem;
  // An entry without an origin takes code "0"; the list itself depends on nProc alone.
  static const TTabela<G> t = {
      L<G>("nProc", "nProc", T::Texto, INI_M(nProc)),
      C<G>("indProc", "indProc", INI_M(indProc), IndicadorProcessoToStr, StrToIndicadorProcesso, "0")};
  return t;
}

const TTabela<TExporta>& Exporta() {
  using G = TExporta;
  // The same five names are read and written, and a missing key leaves its member empty.
  static const TTabela<G> t = {L<G>("UFembarq", "UFembarq", T::Texto, INI_M(UFembarq)),
                               L<G>("xLocEmbarq", "xLocEmbarq", T::Texto, INI_M(xLocEmbarq)),
                               L<G>("UFSaidaPais", "UFSaidaPais", T::Texto, INI_M(UFSaidaPais)),
                               L<G>("xLocExporta", "xLocExporta", T::Texto, INI_M(xLocExporta)),
                               L<G>("xLocDespacho", "xLocDespacho", T::Texto, INI_M(xLocDespacho))};
  return t;
}

const TTabela<TCompra>& Compra() {
  using G = TCompra;
  static const TTabela<G> t = {L<G>("xNEmp", "xNEmp", T::Texto, INI_M(xNEmp)),
                               L<G>("xPed", "xPed", T::Texto, INI_M(xPed)),
                               L<G>("xCont", "xCont", T::Texto, INI_M(xCont))};
  return t;
}

const TTabela<TCana>& Cana() {
  using G = TCana;
  // Totals of the group only. The daily supplies and the deductions are lists with numbered
  // sections.
  static const TTabela<G> t = {L<G>("safra", "safra", T::Texto, INI_M(safra)),
                               L<G>("ref", "ref", T::Texto, INI_M(ref)),
                               L<G>("qTotMes", "qTotMes", T::Numero, INI_M(qTotMes)),
                               L<G>("qTotAnt", "qTotAnt", T::Numero, INI_M(qTotAnt)),
                               L<G>("qTotGer", "qTotGer", T::Numero, INI_M(qTotGer)),
                               L<G>("vFor", "vFor", T::Numero, INI_M(vFor)),
                               L<G>("vTotDed", "vTotDed", T::Numero, INI_M(vTotDed)),
                               L<G>("vLiqFor", "vLiqFor", T::Numero, INI_M(vLiqFor))};
  return t;
}

const TTabela<TForDiaCollectionItem>& ForDia() {
  using G = TForDiaCollectionItem;
  // As with the volumes, a day that is filled but not an integer stops the reading with an error.
  static const TTabela<G> t = {L<G>("dia", "dia", T::Estrito, INI_M(dia), "FIM"),
                               L<G>("qtde", "qtde", T::Numero, INI_M(qtde))};
  return t;
}

const TTabela<TDeducCollectionItem>& Deduc() {
  using G = TDeducCollectionItem;
  static const TTabela<G> t = {L<G>("xDed", "xDed", T::Texto, INI_M(xDed)),
                               L<G>("vDed", "vDed", T::Numero, INI_M(vDed))};
  return t;
}

const TTabela<TinfRespTec>& RespTec() {
  using G = TinfRespTec;
  static const TTabela<G> t = {
      L<G>("CNPJ", "CNPJ", T::Texto, INI_M(CNPJ)), L<G>("xContato", "xContato", T::Texto, INI_M(xContato)),
      L<G>("email", "email", T::Texto, INI_M(email)), L<G>("fone", "fone", T::Texto, INI_M(fone))};
  return t;
}

const TTabela<TProcNFe>& ProcNFe() {
  using G = TProcNFe;
  // No row has a key to read, so the authorisation protocol is exported for information and a
  // document read from INI keeps its protocol members as they were.
  static const TTabela<G> t = {C<G>("tpAmb", nullptr, INI_M(tpAmb), TipoAmbienteToStr, StrToTipoAmbiente),
                               L<G>("verAplic", nullptr, T::Texto, INI_M(verAplic)),
                               L<G>("chNFe", nullptr, T::Texto, INI_M(chNFe)),
                               L<G>("dhRecbto", nullptr, T::DataHora, INI_M(dhRecbto)),
                               L<G>("nProt", nullptr, T::Texto, INI_M(nProt)),
                               L<G>("digVal", nullptr, T::Texto, INI_M(digVal)),
                               L<G>("cStat", nullptr, T::Inteiro, INI_M(cStat)),
                               L<G>("xMotivo", nullptr, T::Texto, INI_M(xMotivo))};
  return t;
}

// ---- The tables: items ------------------------------------------------------

const TTabela<TDetCollectionItem>& Produto() {
  static const TTabela<TDetCollectionItem> t = [] {
    using D = TDetCollectionItem;
    // The three taxable values at uTrib, qTrib and vUnTrib take their defaults from uCom, qCom and
    // vUnCom, so their rows must stay below those. The item number has no key to read, because
    // LerItem sets it from the position of the section.
    return TTabela<D>{
        L<D>("nItem", nullptr, T::Inteiro, INI_M(Prod.nItem)),
        L<D>("infAdProd", "infAdProd", T::Texto, INI_M(infAdProd)),
        L<D>("cProd", "Codigo|cProd", T::Texto, INI_M(Prod.cProd)),
        L<D>("cEAN", "EAN|cEAN", T::Texto, INI_M(Prod.cEAN)).Com(kSoComValor),
        L<D>("xProd", "Descricao|xProd", T::Texto, INI_M(Prod.xProd)),
        L<D>("NCM", "NCM", T::Texto, INI_M(Prod.NCM)),
        L<D>("CEST", "CEST", T::Texto, INI_M(Prod.CEST)),
        C<D>("indEscala", "indEscala", INI_M(Prod.indEscala), IndEscalaToStr, StrToIndEscala),
        L<D>("CNPJFab", "CNPJFab", T::Texto, INI_M(Prod.CNPJFab)),
        L<D>("cBenef", "cBenef", T::Texto, INI_M(Prod.cBenef)),
        L<D>("EXTIPI", "EXTIPI", T::Texto, INI_M(Prod.EXTIPI)),
        L<D>("CFOP", "CFOP", T::Texto, INI_M(Prod.CFOP)),
        L<D>("uCom", "Unidade|uCom", T::Texto, INI_M(Prod.uCom)),
        L<D>("qCom", "Quantidade|qCom", T::Numero, INI_M(Prod.qCom)),
        L<D>("vUnCom", "ValorUnitario|vUnCom", T::Numero, INI_M(Prod.vUnCom)),
        L<D>("vProd", "ValorTotal|vProd", T::Numero, INI_M(Prod.vProd)),
        L<D>("cEANTrib", "cEANTrib", T::Texto, INI_M(Prod.cEANTrib)).Com(kSoComValor),
        L<D>("uTrib", "uTrib", T::Texto, INI_M(Prod.uTrib)).PadraoPor([](const D& d, const TContexto&) {
          // Applies only when the key is absent. An empty "uTrib=" leaves the unit empty, whereas
          // the two numeric rows after it fall back even then, through kPadraoSeInvalido.
          return d.Prod.uCom;
        }),
        L<D>("qTrib", "qTrib", T::Numero, INI_M(Prod.qTrib))
            .PadraoPor([](const D& d, const TContexto&) { return TextoPadrao(d.Prod.qCom); })
            .Com(kPadraoSeInvalido),
        L<D>("vUnTrib", "vUnTrib", T::Numero, INI_M(Prod.vUnTrib))
            .PadraoPor([](const D& d, const TContexto&) { return TextoPadrao(d.Prod.vUnCom); })
            .Com(kPadraoSeInvalido),
        L<D>("vFrete", "vFrete", T::Numero, INI_M(Prod.vFrete)),
        L<D>("vSeg", "vSeg", T::Numero, INI_M(Prod.vSeg)),
        L<D>("vDesc", "ValorDesconto|vDesc", T::Numero, INI_M(Prod.vDesc)),
        L<D>("vOutro", "vOutro", T::Numero, INI_M(Prod.vOutro)),
        C<D>("IndTot", "indTot", INI_M(Prod.IndTot), IndicadorTotalToStr, StrToIndicadorTotal, "1"),
        L<D>("xPed", "xPed", T::Texto, INI_M(Prod.xPed)),
        L<D>("nItemPed", "nItemPed", T::Texto, INI_M(Prod.nItemPed)),
        L<D>("nFCI", "nFCI", T::Texto, INI_M(Prod.nFCI)),
        L<D>("nRECOPI", "nRECOPI", T::Texto, INI_M(Prod.nRECOPI)),
        L<D>("pDevol", "pDevol", T::Numero, INI_M(pDevol)),
        L<D>("vIPIDevol", "vIPIDevol", T::Numero, INI_M(vIPIDevol)),
        L<D>("vTotTrib", "vTotTrib", T::Numero, INI_M(Imposto.vTotTrib))};
  }();
  return t;
}

const TTabela<TNVECollectionItem>& NVE() {
  using G = TNVECollectionItem;
  static const TTabela<G> t = {L<G>("NVE", "NVE", T::Texto, INI_M(NVE))};
  return t;
}

const TTabela<TRastroCollectionItem>& Rastro() {
  using G = TRastroCollectionItem;
  // Dates of kind DataHora, so a time other than midnight is kept, unlike the dates of the
  // medicines.
  static const TTabela<G> t = {
      L<G>("nLote", "nLote", T::Texto, INI_M(nLote)),    L<G>("qLote", "qLote", T::Numero, INI_M(qLote)),
      L<G>("dFab", "dFab", T::DataHora, INI_M(dFab)),    L<G>("dVal", "dVal", T::DataHora, INI_M(dVal)),
      L<G>("cAgreg", "cAgreg", T::Texto, INI_M(cAgreg))};
  return t;
}

const TTabela<TDICollectionItem>& DI() {
  using G = TDICollectionItem;
  static const TTabela<G> t = [] {
    // Builds a condition that drops the key when the code has no text in its table. The lambda
    // returned copies the converter and the member pointer, because the conditions live as long as
    // the static table and these locals do not.
    const auto codigoComTexto = [](auto conversor, auto membro) {
      return [conversor, membro](const G& g, const TContexto&) { return !conversor(g.*membro).isEmpty(); };
    };
    // The third party is written for an import on someone's account, and
    // whenever the declaration names one (a peer's file may name it for
    // any form), so that what was read is written back.
    const auto terceiro = [](auto membro) {
      return [membro](const G& g, const TContexto&) {
        // For an import on the company's own account with an empty member nothing is written; with
        // another form the key appears even when empty.
        return g.tpIntermedio != tiContaPropria || !(g.*membro).isEmpty();
      };
    };
    // The CPF row must stay before the CNPJ row, as both fill the same member. With CPF=111 and an
    // empty CNPJ the first row stores 111 and the second, assigned only from a value, leaves it;
    // with CNPJ=222 the second replaces it. The condition on vAFRMM likewise concerns writing
    // alone: a value read for another transport route is kept in the model.
    return TTabela<G>{
        L<G>("nDi", "NumeroDI|nDi", T::Texto, INI_M(nDi)),
        L<G>("dDi", "DataRegistroDI|dDi", T::Data, INI_M(dDi)),
        L<G>("xLocDesemb", "LocalDesembaraco|xLocDesemb", T::Texto, INI_M(xLocDesemb)),
        L<G>("UFDesemb", "UFDesembaraco|UFDesemb", T::Texto, INI_M(UFDesemb)),
        L<G>("dDesemb", "DataDesembaraco|dDesemb", T::Data, INI_M(dDesemb)),
        L<G>("cExportador", "CodigoExportador|cExportador", T::Texto, INI_M(cExportador)),
        C<G>("tpViaTransp", "tpViaTransp", INI_M(tpViaTransp), TipoViaTranspToStr, StrToTipoViaTransp)
            .Se(codigoComTexto(TipoViaTranspToStr, &G::tpViaTransp)),
        L<G>("vAFRMM", "vAFRMM", T::Numero, INI_M(vAFRMM))
            .Se([](const G& g, const TContexto&) { return g.tpViaTransp == tvMaritima; }),
        C<G>("tpIntermedio", "tpIntermedio", INI_M(tpIntermedio), TipoIntermedioToStr, StrToTipoIntermedio)
            .Se(codigoComTexto(TipoIntermedioToStr, &G::tpIntermedio)),
        // A CPF in place of the CNPJ (the layout takes either), the CNPJ
        // winning when both hold a value.
        L<G>(nullptr, "CPF", T::Texto, INI_M(CNPJ)),
        L<G>("CNPJ", "CNPJ", T::Texto, INI_M(CNPJ)).Com(kSoComValor).Se(terceiro(&G::CNPJ)),
        L<G>("UFTerceiro", "UFTerceiro", T::Texto, INI_M(UFTerceiro)).Se(terceiro(&G::UFTerceiro))};
  }();
  return t;
}

const TTabela<TAdiCollectionItem>& Adicao() {
  using G = TAdiCollectionItem;
  // The addition number is strict, so an entry that passes the list's test with text that is no
  // integer raises an error.
  static const TTabela<G> t = {
      L<G>("nAdicao", "NumeroAdicao|nAdicao", T::Estrito, INI_M(nAdicao), "FIM"),
      L<G>("nSeqAdi", "nSeqAdi", T::Inteiro, INI_M(nSeqAdi)).PadraoPor([](const G&, const TContexto& c) {
        // An addition without a sequence number takes its place in the list: section LADI001001002
        // gives 2. The number comes from the context, which LerItem updates before each entry.
        return QString::number(c.Numero);
      }),
      L<G>("cFabricante", "CodigoFabricante|cFabricante", T::Texto, INI_M(cFabricante)),
      L<G>("vDescDI", "DescontoADI|vDescDI", T::Numero, INI_M(vDescDI)),
      L<G>("nDraw", "nDraw", T::Texto, INI_M(nDraw))};
  return t;
}

const TTabela<TdetExportCollectionItem>& DetExport() {
  using G = TdetExportCollectionItem;
  static const TTabela<G> t = {
      L<G>("nDraw", "nDraw", T::Texto, INI_M(nDraw)), L<G>("nRe", "nRE", T::Texto, INI_M(nRE)),
      L<G>("chNFe", "chNFe", T::Texto, INI_M(chNFe)), L<G>("qExport", "qExport", T::Numero, INI_M(qExport))};
  return t;
}

const TTabela<TDetCollectionItem>& ImpostoDevol() {
  using D = TDetCollectionItem;
  // The same two members also have rows in the product's table. This section is read after the
  // product's, so where both exist its values prevail.
  static const TTabela<D> t = {L<D>("pDevol", "pDevol", T::Numero, INI_M(pDevol)),
                               L<D>("vIPIDevol", "vIPIDevol", T::Numero, INI_M(vIPIDevol))};
  return t;
}

const TTabela<TveicProd>& Veiculo() {
  using G = TveicProd;
  // Weights, power and the like are text in the model and pass through unchanged, without any
  // conversion of separators. The keys CM3 and CMKG are accepted when reading, while Cilin and CMT
  // are written.
  static const TTabela<G> t = {C<G>("tpOP", "tpOP", INI_M(tpOP), tpOPToStr, StrTotpOP, "0"),
                               L<G>("Chassi", "Chassi", T::Texto, INI_M(chassi)),
                               L<G>("cCor", "cCor", T::Texto, INI_M(cCor)),
                               L<G>("xCor", "xCor", T::Texto, INI_M(xCor)),
                               L<G>("pot", "pot", T::Texto, INI_M(pot)),
                               L<G>("Cilin", "CM3|Cilin", T::Texto, INI_M(Cilin)),
                               L<G>("pesoL", "pesoL", T::Texto, INI_M(pesoL)),
                               L<G>("pesoB", "pesoB", T::Texto, INI_M(pesoB)),
                               L<G>("nSerie", "nSerie", T::Texto, INI_M(nSerie)),
                               L<G>("tpComb", "tpComb", T::Texto, INI_M(tpComb)),
                               L<G>("nMotor", "nMotor", T::Texto, INI_M(nMotor)),
                               L<G>("CMT", "CMKG|CMT", T::Texto, INI_M(CMT)),
                               L<G>("dist", "dist", T::Texto, INI_M(dist)),
                               L<G>("anoMod", "anoMod", T::Inteiro, INI_M(anoMod)),
                               L<G>("anoFab", "anoFab", T::Inteiro, INI_M(anoFab)),
                               L<G>("tpPint", "tpPint", T::Texto, INI_M(tpPint)),
                               L<G>("tpVeic", "tpVeic", T::Inteiro, INI_M(tpVeic)),
                               L<G>("espVeic", "espVeic", T::Inteiro, INI_M(espVeic)),
                               L<G>("VIN", "VIN", T::Texto, INI_M(VIN)),
                               C<G>("condVeic", "condVeic", INI_M(condVeic), condVeicToStr, StrTocondVeic, "1"),
                               L<G>("cMod", "cMod", T::Texto, INI_M(cMod)),
                               L<G>("cCorDENATRAN", "cCorDENATRAN", T::Texto, INI_M(cCorDENATRAN)),
                               L<G>("lota", "lota", T::Inteiro, INI_M(lota)),
                               L<G>("tpRest", "tpRest", T::Inteiro, INI_M(tpRest))};
  return t;
}

const TTabela<TmedCollectionItem>& Medicamento() {
  using G = TmedCollectionItem;
  static const TTabela<G> t = [] {
    // The version splits the group in two when writing: 4.0 and later give the registration and
    // the exemption reason, earlier ones the batch, its quantity and its dates. The price goes
    // into both.
    const auto v4 = [](const G&, const TContexto& c) { return c.Versao >= 4.0; };
    const auto antes = [](const G&, const TContexto& c) { return c.Versao < 4.0; };
    // The conditions do not restrict reading: any of these keys found in the section is taken,
    // whatever the version of the document.
    return TTabela<G>{L<G>("cProdANVISA", "cProdANVISA", T::Texto, INI_M(cProdANVISA)).Se(v4),
                      L<G>("xMotivoIsencao", "xMotivoIsencao", T::Texto, INI_M(xMotivoIsencao)).Se(v4),
                      L<G>("nLote", "nLote", T::Texto, INI_M(nLote)).Se(antes),
                      L<G>("qLote", "qLote", T::Numero, INI_M(qLote)).Se(antes),
                      L<G>("dFab", "dFab", T::Data, INI_M(dFab)).Se(antes),
                      L<G>("dVal", "dVal", T::Data, INI_M(dVal)).Se(antes),
                      L<G>("vPMC", "vPMC", T::Numero, INI_M(vPMC))};
  }();
  return t;
}

const TTabela<TarmaCollectionItem>& Arma() {
  using G = TarmaCollectionItem;
  // A missing type of weapon takes code "0". The serial number is what keeps the list going when
  // reading.
  static const TTabela<G> t = {C<G>("tpArma", "tpArma", INI_M(tpArma), tpArmaToStr, StrTotpArma, "0"),
                               L<G>("nSerie", "nSerie", T::Texto, INI_M(nSerie)),
                               L<G>("nCano", "nCano", T::Texto, INI_M(nCano)),
                               L<G>("descr", "descr", T::Texto, INI_M(descr))};
  return t;
}

const TTabela<TComb>& Combustivel() {
  using G = TComb;
  // Only the direct members of the fuel group; its CIDE, ICMS and meter subgroups have tables and
  // sections of their own.
  static const TTabela<G> t = {L<G>("cProdANP", "cProdANP", T::Inteiro, INI_M(cProdANP)),
                               L<G>("pMixGN", "pMixGN", T::Numero, INI_M(pMixGN)),
                               L<G>("descANP", "descANP", T::Texto, INI_M(descANP)),
                               L<G>("pGLP", "pGLP", T::Numero, INI_M(pGLP)),
                               L<G>("pGNn", "pGNn", T::Numero, INI_M(pGNn)),
                               L<G>("pGNi", "pGNi", T::Numero, INI_M(pGNi)),
                               L<G>("vPart", "vPart", T::Numero, INI_M(vPart)),
                               L<G>("CODIF", "CODIF", T::Texto, INI_M(CODIF)),
                               L<G>("qTemp", "qTemp", T::Numero, INI_M(qTemp)),
                               L<G>("UFCons", "UFCons", T::Texto, INI_M(UFcons))};
  return t;
}

const TTabela<TCIDE>& CIDE() {
  using G = TCIDE;
  static const TTabela<G> t = {L<G>("qBCprod", "qBCprod", T::Numero, INI_M(qBCProd)),
                               L<G>("vAliqProd", "vAliqProd", T::Numero, INI_M(vAliqProd)),
                               L<G>("vCIDE", "vCIDE", T::Numero, INI_M(vCIDE))};
  return t;
}

const TTabela<Tencerrante>& Encerrante() {
  using G = Tencerrante;
  // Pump, nozzle and tank are lenient integers, so a missing or unreadable one becomes 0 without
  // an error.
  static const TTabela<G> t = {L<G>("nBico", "nBico", T::Inteiro, INI_M(nBico)),
                               L<G>("nBomba", "nBomba", T::Inteiro, INI_M(nBomba)),
                               L<G>("nTanque", "nTanque", T::Inteiro, INI_M(nTanque)),
                               L<G>("vEncIni", "vEncIni", T::Numero, INI_M(vEncIni)),
                               L<G>("vEncFin", "vEncFin", T::Numero, INI_M(vEncFin))};
  return t;
}

const TTabela<TICMSComb>& ICMSComb() {
  using G = TICMSComb;
  static const TTabela<G> t = {L<G>("vBCICMS", "vBCICMS", T::Numero, INI_M(vBCICMS)),
                               L<G>("vICMS", "vICMS", T::Numero, INI_M(vICMS)),
                               L<G>("vBCICMSST", "vBCICMSST", T::Numero, INI_M(vBCICMSST)),
                               L<G>("vICMSST", "vICMSST", T::Numero, INI_M(vICMSST))};
  return t;
}

const TTabela<TICMSInter>& ICMSInter() {
  using G = TICMSInter;
  static const TTabela<G> t = {L<G>("vBCICMSSTDest", "vBCICMSSTDest", T::Numero, INI_M(vBCICMSSTDest)),
                               L<G>("vICMSSTDest", "vICMSSTDest", T::Numero, INI_M(vICMSSTDest))};
  return t;
}

const TTabela<TICMSCons>& ICMSCons() {
  using G = TICMSCons;
  // The state of consumption here is a member of its own, separate from the one in the fuel
  // section that has the same key.
  static const TTabela<G> t = {L<G>("vBCICMSSTCons", "vBCICMSSTCons", T::Numero, INI_M(vBCICMSSTCons)),
                               L<G>("vICMSSTCons", "vICMSSTCons", T::Numero, INI_M(vICMSSTCons)),
                               L<G>("UFCons", "UFCons", T::Texto, INI_M(UFcons))};
  return t;
}

const TTabela<TICMS>& ICMS() {
  using G = TICMS;
  // No row has a condition, so the members of all tax situations are written, zeros included,
  // whatever the CST. Choosing those that apply is left to whoever uses the model. A section that
  // gives only a CSOSN still gets CST from its default "00".
  static const TTabela<G> t = {
      C<G>("orig", "Origem|orig", INI_M(orig), OrigemMercadoriaToStr, StrToOrigemMercadoria, "0"),
      C<G>("CST", "CST", INI_M(CST), CSTIcmsToStr, StrToCSTIcms, "00"),
      C<G>("CSOSN", "CSOSN", INI_M(CSOSN), CSOSNIcmsToStr, StrToCSOSNIcms),
      C<G>("modBC", "Modalidade|modBC", INI_M(modBC), DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms, "0"),
      L<G>("pRedBC", "PercentualReducao|pRedBC", T::Numero, INI_M(pRedBC)),
      L<G>("vBC", "ValorBase|vBC", T::Numero, INI_M(vBC)),
      L<G>("pICMS", "Aliquota|pICMS", T::Numero, INI_M(pICMS)),
      L<G>("vICMS", "Valor|vICMS", T::Numero, INI_M(vICMS)),
      L<G>("vBCFCP", "ValorBaseFCP|vBCFCP", T::Numero, INI_M(vBCFCP)),
      L<G>("pFCP", "PercentualFCP|pFCP", T::Numero, INI_M(pFCP)),
      L<G>("vFCP", "ValorFCP|vFCP", T::Numero, INI_M(vFCP)),
      C<G>("modBCST", "ModalidadeST|modBCST", INI_M(modBCST), DeterminacaoBaseIcmsSTToStr,
           StrToDeterminacaoBaseIcmsST, "0"),
      L<G>("pMVAST", "PercentualMargemST|pMVAST", T::Numero, INI_M(pMVAST)),
      L<G>("pRedBCST", "PercentualReducaoST|pRedBCST", T::Numero, INI_M(pRedBCST)),
      L<G>("vBCST", "ValorBaseST|vBCST", T::Numero, INI_M(vBCST)),
      L<G>("pICMSST", "AliquotaST|pICMSST", T::Numero, INI_M(pICMSST)),
      L<G>("vICMSST", "ValorST|vICMSST", T::Numero, INI_M(vICMSST)),
      L<G>("vBCFCPST", "ValorBaseFCPST|vBCFCPST", T::Numero, INI_M(vBCFCPST)),
      L<G>("pFCPST", "PercentualFCPST|pFCPST", T::Numero, INI_M(pFCPST)),
      L<G>("vFCPST", "ValorFCPST|vFCPST", T::Numero, INI_M(vFCPST)),
      L<G>("UFST", "UFST", T::Texto, INI_M(UFST)),
      L<G>("pBCOp", "pBCOp", T::Numero, INI_M(pBCOp)),
      L<G>("vBCSTRet", "vBCSTRet", T::Numero, INI_M(vBCSTRet)),
      L<G>("pST", "pST", T::Numero, INI_M(pST)),
      L<G>("vICMSSTRet", "vICMSSTRet", T::Numero, INI_M(vICMSSTRet)),
      L<G>("vBCFCPSTRet", "ValorBaseFCPSTRes|vBCFCPSTRet", T::Numero, INI_M(vBCFCPSTRet)),
      L<G>("pFCPSTRet", "PercentualFCPSTRet|pFCPSTRet", T::Numero, INI_M(pFCPSTRet)),
      L<G>("vFCPSTRet", "ValorFCPSTRet|vFCPSTRet", T::Numero, INI_M(vFCPSTRet)),
      C<G>("motDesICMS", "motDesICMS", INI_M(motDesICMS), MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS,
           "0"),
      L<G>("pCredSN", "pCredSN", T::Numero, INI_M(pCredSN)),
      L<G>("vCredICMSSN", "vCredICMSSN", T::Numero, INI_M(vCredICMSSN)),
      L<G>("vBCSTDest", "vBCSTDest", T::Numero, INI_M(vBCSTDest)),
      L<G>("vICMSSTDest", "vICMSSTDest", T::Numero, INI_M(vICMSSTDest)),
      L<G>("vICMSDeson", "vICMSDeson", T::Numero, INI_M(vICMSDeson)),
      L<G>("vICMSOp", "vICMSOp", T::Numero, INI_M(vICMSOp)),
      L<G>("pDif", "pDif", T::Numero, INI_M(pDif)),
      L<G>("vICMSDif", "vICMSDif", T::Numero, INI_M(vICMSDif)),
      L<G>("pRedBCEfet", "pRedBCEfet", T::Numero, INI_M(pRedBCEfet)),
      L<G>("vBCEfet", "vBCEfet", T::Numero, INI_M(vBCEfet)),
      L<G>("pICMSEfet", "pICMSEfet", T::Numero, INI_M(pICMSEfet)),
      L<G>("vICMSEfet", "vICMSEfet", T::Numero, INI_M(vICMSEfet)),
      L<G>("vICMSSubstituto", "vICMSSubstituto", T::Numero, INI_M(vICMSSubstituto))};
  return t;
}

const TTabela<TICMSUFDest>& ICMSUFDest() {
  using G = TICMSUFDest;
  // All nine values are read and written as they stand; none is derived from the others, so rates
  // and amounts that disagree are kept.
  static const TTabela<G> t = {L<G>("vBCUFDest", "vBCUFDest", T::Numero, INI_M(vBCUFDest)),
                               L<G>("vBCFCPUFDest", "vBCFCPUFDest", T::Numero, INI_M(vBCFCPUFDest)),
                               L<G>("pICMSUFDest", "pICMSUFDest", T::Numero, INI_M(pICMSUFDest)),
                               L<G>("pICMSInter", "pICMSInter", T::Numero, INI_M(pICMSInter)),
                               L<G>("pICMSInterPart", "pICMSInterPart", T::Numero, INI_M(pICMSInterPart)),
                               L<G>("vICMSUFDest", "vICMSUFDest", T::Numero, INI_M(vICMSUFDest)),
                               L<G>("vICMSUFRemet", "vICMSUFRemet", T::Numero, INI_M(vICMSUFRemet)),
                               L<G>("pFCPUFDest", "pFCPUFDest", T::Numero, INI_M(pFCPUFDest)),
                               L<G>("vFCPUFDest", "vFCPUFDest", T::Numero, INI_M(vFCPUFDest))};
  return t;
}

// IPI without its CST (read and written first, by the section's code).
const TTabela<TIPI>& IPI() {
  using G = TIPI;
  // The group has values by base and rate and by quantity and unit; both sets are read and written
  // without a condition on the CST.
  static const TTabela<G> t = {L<G>("cEnq", "CodigoEnquadramento|cEnq", T::Texto, INI_M(cEnq)),
                               L<G>("clEnq", "ClasseEnquadramento|clEnq", T::Texto, INI_M(clEnq)),
                               L<G>("CNPJProd", "CNPJProdutor|CNPJProd", T::Texto, INI_M(CNPJProd)),
                               L<G>("cSelo", "CodigoSeloIPI|cSelo", T::Texto, INI_M(cSelo)),
                               L<G>("qSelo", "QuantidadeSelos|qSelo", T::Inteiro, INI_M(qSelo)),
                               L<G>("vBC", "ValorBase|vBC", T::Numero, INI_M(vBC)),
                               L<G>("qUnid", "Quantidade|qUnid", T::Numero, INI_M(qUnid)),
                               L<G>("vUnid", "ValorUnidade|vUnid", T::Numero, INI_M(vUnid)),
                               L<G>("pIPI", "Aliquota|pIPI", T::Numero, INI_M(pIPI)),
                               L<G>("vIPI", "Valor|vIPI", T::Numero, INI_M(vIPI))};
  return t;
}

const TTabela<TII>& II() {
  using G = TII;
  // The key ValorBase|vBC is also the presence test of this section in LerItem.
  static const TTabela<G> t = {L<G>("vBc", "ValorBase|vBC", T::Numero, INI_M(vBc)),
                               L<G>("vDespAdu", "ValorDespAduaneiras|vDespAdu", T::Numero, INI_M(vDespAdu)),
                               L<G>("vII", "ValorII|vII", T::Numero, INI_M(vII)),
                               L<G>("vIOF", "ValorIOF|vIOF", T::Numero, INI_M(vIOF))};
  return t;
}

// PIS and COFINS after their CST: the values each situation carries.
template <class G, class E>
TTabela<G> PisCofins(Currency G::*aliquota, Currency G::*valor, const char* chaveAliquota, const char* leituraAliquota,
                     const char* chaveValor, const char* leituraValor, E e01, E e02, E e03, E e99) {
  // Situations taxed by value. The lambdas copy the four codes, which is needed because the
  // conditions stay in a static table after this function has returned.
  const auto porValor = [=](const G& g, const TContexto&) { return g.CST == e01 || g.CST == e02 || g.CST == e99; };
  const auto porQuantidade = [=](const G& g, const TContexto&) { return g.CST == e03 || g.CST == e99; };
  const auto algum = [=](const G& g, const TContexto&) {
    return g.CST == e01 || g.CST == e02 || g.CST == e03 || g.CST == e99;
  };
  // With CST 01 the writer gives the base, the rate and the amount; with 03 the quantity, the unit
  // value and the amount; with 99 all five; with any code outside the four, none of them, leaving
  // the CST line alone in the section. The reader applies no such choice.
  return TTabela<G>{
      L<G>("vBC", "ValorBase|vBC", T::Numero, INI_M(vBC)).Se(porValor),
      L<G>(chaveAliquota, leituraAliquota, T::Numero, [aliquota](G& g) -> Currency& { return g.*aliquota; })
          .Se(porValor),
      L<G>("qBCProd", "Quantidade|qBCProd", T::Numero, INI_M(qBCProd)).Se(porQuantidade),
      L<G>("vAliqProd", "ValorAliquota|vAliqProd", T::Numero, INI_M(vAliqProd)).Se(porQuantidade),
      L<G>(chaveValor, leituraValor, T::Numero, [valor](G& g) -> Currency& { return g.*valor; }).Se(algum)};
}

const TTabela<TPIS>& PIS() {
  // The rate and the amount are passed as member pointers because their names differ between the
  // two taxes; the base and the quantity members have the same names and are reached directly.
  static const TTabela<TPIS> t =
      PisCofins<TPIS>(&TPIS::pPIS, &TPIS::vPIS, "pPIS", "Aliquota|pPIS", "vPIS", "Valor|vPIS", pis01, pis02, pis03,
                      pis99);
  return t;
}

const TTabela<TCOFINS>& COFINS() {
  // Uses the same conditions as PIS with the corresponding codes, so a change in PisCofins affects
  // both taxes.
  static const TTabela<TCOFINS> t = PisCofins<TCOFINS>(&TCOFINS::pCOFINS, &TCOFINS::vCOFINS, "pCOFINS",
                                                       "Aliquota|pCOFINS", "vCOFINS", "Valor|vCOFINS", cof01, cof02,
                                                       cof03, cof99);
  return t;
}

const TTabela<TPISST>& PISST() {
  using G = TPISST;
  // AliquotaPerc fills pPis and AliquotaValor fills vAliqProd, where the PIS table uses Aliquota
  // and ValorAliquota. Both forms of calculation are written together, without a condition.
  static const TTabela<G> t = {L<G>("vBc", "ValorBase|vBC", T::Numero, INI_M(vBc)),
                               L<G>("pPis", "AliquotaPerc|pPis", T::Numero, INI_M(pPis)),
                               L<G>("qBCProd", "Quantidade|qBCProd", T::Numero, INI_M(qBCProd)),
                               L<G>("vAliqProd", "AliquotaValor|vAliqProd", T::Numero, INI_M(vAliqProd)),
                               L<G>("vPIS", "ValorPISST|vPIS", T::Numero, INI_M(vPIS))};
  return t;
}

const TTabela<TCOFINSST>& COFINSST() {
  using G = TCOFINSST;
  static const TTabela<G> t = {L<G>("vBC", "ValorBase|vBC", T::Numero, INI_M(vBC)),
                               L<G>("pCOFINS", "AliquotaPerc|pCOFINS", T::Numero, INI_M(pCOFINS)),
                               L<G>("qBCProd", "Quantidade|qBCProd", T::Numero, INI_M(qBCProd)),
                               L<G>("vAliqProd", "AliquotaValor|vAliqProd", T::Numero, INI_M(vAliqProd)),
                               L<G>("vCOFINS", "ValorCOFINSST|vCOFINS", T::Numero, INI_M(vCOFINS))};
  return t;
}

const TTabela<TISSQN>& ISSQN() {
  using G = TISSQN;
  // The place of the taxable event is strict and has no default, so a section that is read without
  // it raises an error. LerItem reads the section only when its base is above zero, which keeps an
  // empty group from getting that far.
  static const TTabela<G> t = {
      L<G>("vBC", "ValorBase|vBC", T::Numero, INI_M(vBC)),
      L<G>("vAliq", "Aliquota|vAliq", T::Numero, INI_M(vAliq)),
      L<G>("vISSQN", "ValorISSQN|vISSQN", T::Numero, INI_M(vISSQN)),
      L<G>("cMunFG", "MunicipioFatoGerador|cMunFG", T::Estrito, INI_M(cMunFG)),
      L<G>("cListServ", "CodigoServico|cListServ", T::Texto, INI_M(cListServ)),
      C<G>("cSitTrib", "cSitTrib", INI_M(cSitTrib), ISSQNcSitTribToStr, StrToISSQNcSitTrib),
      L<G>("vDeducao", "ValorDeducao|vDeducao", T::Numero, INI_M(vDeducao)),
      L<G>("vOutro", "ValorOutro|vOutro", T::Numero, INI_M(vOutro)),
      L<G>("vDescIncond", "ValorDescontoIncondicional|vDescIncond", T::Numero, INI_M(vDescIncond)),
      L<G>("vDescCond", "vDescontoCondicional|vDescCond", T::Numero, INI_M(vDescCond)),
      L<G>("vISSRet", "ValorISSRetido|vISSRet", T::Numero, INI_M(vISSRet)),
      C<G>("indISS", "indISS", INI_M(indISS), IndISSToStr, StrToIndISS),
      L<G>("cServico", "cServico", T::Texto, INI_M(cServico)),
      L<G>("cMun", "cMun", T::Inteiro, INI_M(cMun)),
      L<G>("cPais", "cPais", T::Inteiro, INI_M(cPais), "1058"),
      L<G>("nProcesso", "nProcesso", T::Texto, INI_M(nProcesso)),
      C<G>("indIncentivo", "indIncentivo", INI_M(indIncentivo), IndIncentivoToStr, StrToIndIncentivo)};
  return t;
}

#undef INI_M

// The CSTs of IPI, PIS and COFINS, kept apart from their tables because the
// reader takes the rest of the group only when the CST is a code.
const TLinha<TIPI>& CstIPI() {
  // The accessor is spelled out because the macro that builds them for the tables is no longer
  // defined at this point.
  static const TLinha<TIPI> l =
      C<TIPI>("CST", "CST", [](TIPI& g) -> TpcnCstIpi& { return g.CST; }, CstIpiToStr, StrToCstIpi);
  return l;
}
const TLinha<TPIS>& CstPIS() {
  static const TLinha<TPIS> l =
      C<TPIS>("CST", "CST", [](TPIS& g) -> TpcnCstPis& { return g.CST; }, CstPisToStr, StrToCstPis);
  return l;
}
const TLinha<TCOFINS>& CstCOFINS() {
  static const TLinha<TCOFINS> l =
      C<TCOFINS>("CST", "CST", [](TCOFINS& g) -> TpcnCstCofins& { return g.CST; }, CstCofinsToStr, StrToCstCofins);
  return l;
}

// ---- The reading procedure --------------------------------------------------

QString N(const char* Prefixo, std::initializer_list<int> Numeros) {
  // Each level adds three digits: N("LADI", {1, 2, 3}) gives "LADI001002003", the third addition
  // of the second declaration of item 1.
  QString r = QString::fromLatin1(Prefixo);
  for (int n : Numeros) r += Num3(n);
  return r;
}

// A value given and not "FIM" (the presence test of most single groups).
bool Preenchido(const TLeitura& l, const QString& Secao, const char* Chaves) {
  // An absent key, an empty one and "FIM" all count as not filled. With several keys the
  // precedence of Texto applies, so an empty ValorBase hides a filled vBC.
  return !Fim(l.Texto(Secao, Chaves, QStringLiteral("FIM")));
}

void LerReferencias(TLeitura& l, TNFe& n) {
  // A loop of its own instead of LerLista, because the type found by the presence test is also
  // needed to choose the table of the entry.
  for (int i = 1; i <= kMaximoEntradas; ++i) {
    const QString s = N("NFref", {i});
    QString tipo = l.Texto(s, "Tipo", QStringLiteral("FIM"));
    // A section without a type is not yet the end of the list: the type is first inferred from the
    // keys it does have.
    if (Fim(tipo)) {
      // The order decides: IE comes before CNPJ because a producer's note may hold both, and
      // testing CNPJ first would take it for an ordinary "NF".
      static const std::pair<const char*, const char*> kInferidos[] = {
          {"refNFe", "NFE"}, {"refCTe", "CTE"}, {"nECF", "ECF"}, {"IE", "NFP"}, {"CNPJ", "NF"}};
      tipo.clear();
      for (const auto& [chave, tipoInferido] : kInferidos)
        if (!l.Texto(s, chave, QString()).isEmpty()) {
          tipo = QString::fromLatin1(tipoInferido);
          break;
        }
      // Neither a type nor any telling key: this is the end of the references.
      if (tipo.isEmpty()) break;
    } else {
      tipo = l.Texto(s, "Tipo", QStringLiteral("NFe"));
    }
    l.Ler(s, n.Ide.NFref.New(), Referencia(tipo));
  }
}

void LerItem(TLeitura& l, TDetCollectionItem& d, int i) {
  // The same context the rows receive, so a value set through c is visible to the defaults of the
  // tables.
  TContexto& c = l.Contexto();
  // The number follows the position, whatever the section may say, so the items read are numbered
  // from 1 without gaps.
  d.Prod.nItem = i;
  // The choice between the two section names is made for each item, so one file may mix them. The
  // name is worked out again here although the caller's list already chose it, giving the same
  // result.
  l.Ler(l.Escolher(N("Produto", {i}), N("det", {i})), d, Produto());
  TProd& p = d.Prod;
  // An entry exists while its own key has a value; "FIM" is not treated as an end in this list,
  // nor in the batches and declarations below.
  l.LerLista(
      p.NVE, [&](int j) { return N("NVE", {i, j}); },
      [&](const QString& s) { return !l.Texto(s, "NVE", QString()).isEmpty(); },
      [&](const QString& s, TNVECollectionItem& e, int) { l.Ler(s, e, NVE()); });
  l.LerLista(
      p.rastro, [&](int j) { return N("rastro", {i, j}); },
      [&](const QString& s) { return !l.Texto(s, "nLote", QString()).isEmpty(); },
      [&](const QString& s, TRastroCollectionItem& e, int) { l.Ler(s, e, Rastro()); });
  l.LerLista(
      p.DI, [&](int j) { return N("DI", {i, j}); },
      [&](const QString& s) { return !l.Texto(s, "NumeroDI|nDi", QString()).isEmpty(); },
      [&](const QString& s, TDICollectionItem& e, int j) {
        // The declaration is read before its additions, which go into the list of the entry just
        // created.
        l.Ler(s, e, DI());
        // A third level of numbering: item, declaration and addition. The section name is chosen
        // for each addition, so both names may occur under one declaration.
        l.LerLista(
            e.adi, [&](int k) { return l.Escolher(N("LADI", {i, j, k}), N("adi", {i, j, k})); },
            [&](const QString& sa) { return Preenchido(l, sa, "NumeroAdicao|nAdicao"); },
            [&](const QString& sa, TAdiCollectionItem& a, int k) {
              // Must come before the reading of the entry, whose default sequence number is taken
              // from it; otherwise it would get the number left by the addition before.
              c.Numero = k;
              l.Ler(sa, a, Adicao());
            });
      });
  l.LerLista(
      p.detExport, [&](int j) { return N("detExport", {i, j}); },
      [&](const QString& s) { return Preenchido(l, s, "nRE") || Preenchido(l, s, "nDraw"); },
      [&](const QString& s, TdetExportCollectionItem& e, int) { l.Ler(s, e, DetExport()); });
  // The section is optional and keyed on pDevol; without it the values taken from the product's
  // section remain.
  if (const QString s = N("impostoDevol", {i}); Preenchido(l, s, "pDevol")) l.Ler(s, d, ImpostoDevol());
  if (const QString s = l.Escolher(N("Veiculo", {i}), N("veicProd", {i})); Preenchido(l, s, "Chassi"))
    l.Ler(s, p.veicProd, Veiculo());
  // The list goes on only while cProdANVISA is filled, whichever of the two section names is used.
  l.LerLista(
      p.med, [&](int j) { return l.Escolher(N("Medicamento", {i, j}), N("med", {i, j})); },
      [&](const QString& s) { return Preenchido(l, s, "cProdANVISA"); },
      [&](const QString& s, TmedCollectionItem& e, int) { l.Ler(s, e, Medicamento()); });
  l.LerLista(
      p.arma, [&](int j) { return N("Arma", {i, j}); }, [&](const QString& s) { return Preenchido(l, s, "nSerie"); },
      [&](const QString& s, TarmaCollectionItem& e, int) { l.Ler(s, e, Arma()); });
  // The subgroups are read only under a filled product code, so a stray CIDE section of an item
  // that is no fuel has no effect.
  if (const QString s = l.Escolher(N("Combustivel", {i}), N("comb", {i})); Preenchido(l, s, "cProdANP")) {
    l.Ler(s, p.comb, Combustivel());
    // This section and the two after it need no presence test: if one is missing, each of its rows
    // falls to its default and the members become zero.
    l.Ler(N("CIDE", {i}), p.comb.CIDE, CIDE());
    l.Ler(N("encerrante", {i}), p.comb.encerrante, Encerrante());
    l.Ler(N("ICMSComb", {i}), p.comb.ICMS, ICMSComb());
    if (const QString si = N("ICMSInter", {i}); Preenchido(l, si, "vBCICMSSTDest"))
      l.Ler(si, p.comb.ICMSInter, ICMSInter());
    if (const QString si = N("ICMSCons", {i}); Preenchido(l, si, "vBCICMSSTCons"))
      l.Ler(si, p.comb.ICMSCons, ICMSCons());
  }

  TImposto& im = d.Imposto;
  // Either code is enough, as an issuer uses the CST or the CSOSN according to its tax regime.
  // Without both the group keeps the initial values of the model.
  if (const QString s = N("ICMS", {i}); Preenchido(l, s, "CST") || Preenchido(l, s, "CSOSN")) l.Ler(s, im.ICMS, ICMS());
  if (const QString s = N("ICMSUFDest", {i}); Preenchido(l, s, "vBCUFDest")) l.Ler(s, im.ICMSUFDest, ICMSUFDest());
  // The CST is read on its own first, and the remaining keys are taken only if its text is a valid
  // code. With an unknown code the values of the section are ignored and the rest of the item is
  // still read.
  if (const QString s = N("IPI", {i}); Preenchido(l, s, "CST")) {
    l.LerLinha(s, im.IPI, CstIPI());
    if (l.UltimoCodigoValido()) l.Ler(s, im.IPI, IPI());
  }
  if (const QString s = N("II", {i}); Preenchido(l, s, "ValorBase|vBC")) l.Ler(s, im.II, II());
  if (const QString s = N("PIS", {i}); Preenchido(l, s, "CST")) {
    l.LerLinha(s, im.PIS, CstPIS());
    // Asked directly after the CST row; the PIS table has no code rows of its own, but any other
    // reading in between could replace the answer.
    if (l.UltimoCodigoValido()) l.Ler(s, im.PIS, PIS());
  }
  // PIS-ST and COFINS-ST: an absent ValorBase counts as "F", an absent Quantidade as "IM".
  const auto st = [&](const QString& s) {
    // Two absent keys join to "F" + "IM" = "FIM", the end mark, and only then are the short names
    // tried in the same way. ValorBase=100 alone gives "100IM" and Quantidade=5 alone gives "F5",
    // both of which count as filled. Two present but empty keys give the empty text, which means
    // not filled, and the short names are not consulted.
    const QString longo = l.Texto(s, "ValorBase", QStringLiteral("F")) + l.Texto(s, "Quantidade", QStringLiteral("IM"));
    return !Fim(longo == QLatin1String("FIM")
                    ? l.Texto(s, "vBC", QStringLiteral("F")) + l.Texto(s, "qBCProd", QStringLiteral("IM"))
                    : longo);
  };
  if (const QString s = N("PISST", {i}); st(s)) l.Ler(s, im.PISST, PISST());
  if (const QString s = N("COFINS", {i}); Preenchido(l, s, "CST")) {
    l.LerLinha(s, im.COFINS, CstCOFINS());
    if (l.UltimoCodigoValido()) l.Ler(s, im.COFINS, COFINS());
  }
  if (const QString s = N("COFINSST", {i}); st(s)) l.Ler(s, im.COFINSST, COFINSST());
  // A base that is zero, empty or unreadable means the item has no ISSQN, and the section is
  // skipped whole. The first test follows the common rule; the second takes the numeric value.
  if (const QString s = N("ISSQN", {i});
      Preenchido(l, s, "ValorBase|vBC") && TextoParaFloatDef(l.Texto(s, "ValorBase|vBC", QString()), 0) > 0)
    l.Ler(s, im.ISSQN, ISSQN());
}

void Ler(TLeitura& l, TNFe& n) {
  // Dereferenced without a check, as the constructor of TLeitura has always set it from a
  // reference.
  const TPadroesIniNFe& p = *l.Contexto().Padroes;
  // The version in the file wins over the caller's default. A text that is no number gives 0.
  n.infNFe.SetVersao(TextoParaFloatDef(l.Texto(QStringLiteral("infNFe"), "versao", p.Versao), 0));
  // The identification must precede the emitter, whose rows replace the state code and complete
  // the place of the taxable event in it.
  l.Ler(l.Escolher(QStringLiteral("Identificacao"), QStringLiteral("ide")), n, Identificacao());
  LerReferencias(l, n);
  l.Ler(l.Escolher(QStringLiteral("Emitente"), QStringLiteral("emit")), n, Emitente());
  // A single key decides: without a CNPJ the other values of this section are ignored.
  if (const QString s = QStringLiteral("Avulsa"); l.AlgumComValor(s, "CNPJ")) l.Ler(s, n.Avulsa, Avulsa());
  l.Ler(l.Escolher(QStringLiteral("Destinatario"), QStringLiteral("dest")), n, Destinatario());
  // Any filled key brings the section in, not just the document number. The cast is needed because
  // the table is written for the base type that both places share.
  if (const QString s = QStringLiteral("Retirada"); l.SecaoComValor(s))
    l.Ler(s, static_cast<TLocalNFe&>(n.Retirada), Local());
  if (const QString s = QStringLiteral("Entrega"); l.SecaoComValor(s))
    l.Ler(s, static_cast<TLocalNFe&>(n.Entrega), Local());
  for (int i = 1; i <= kMaximoEntradas; ++i) {
    // Only digits are kept, so "123.456" is stored as "123456". The first section without any
    // digit ends the list, and an empty CNPJ beside a filled CPF does not.
    const QString d = SomenteNumeros(l.PrimeiroComValor(N("autXML", {i}), "CNPJ|CPF|CNPJCPF", QString()));
    if (d.isEmpty()) break;
    n.autXML.New().CNPJCPF = d;
  }
  // Compared with "FIM" directly instead of through Preenchido, so an item whose code is present
  // but empty still counts and does not cut off the items after it.
  l.LerLista(
      n.Det, [&](int i) { return l.Escolher(N("Produto", {i}), N("det", {i})); },
      [&](const QString& s) { return l.Texto(s, "Codigo|cProd", QStringLiteral("FIM")) != QLatin1String("FIM"); },
      [&](const QString&, TDetCollectionItem& d, int i) { LerItem(l, d, i); });
  // The three groups of totals are read without a presence test; missing sections result in the
  // defaults of their rows.
  l.Ler(QStringLiteral("Total"), n.Total.ICMSTot, Total());
  l.Ler(QStringLiteral("ISSQNtot"), n.Total.ISSQNtot, ISSQNtot());
  l.Ler(QStringLiteral("retTrib"), n.Total.retTrib, RetTrib());
  l.Ler(l.Escolher(QStringLiteral("Transportador"), QStringLiteral("transp")), n.Transp, Transportador());
  // The entry is cast to the vehicle type it derives from, as the table is shared at that level.
  l.LerLista(
      n.Transp.Reboque, [&](int i) { return N("Reboque", {i}); },
      [&](const QString& s) { return Preenchido(l, s, "placa"); },
      [&](const QString& s, TreboqueCollectionItem& e, int) { l.Ler(s, static_cast<TVeiculoNFe&>(e), Reboque()); });
  l.LerLista(
      n.Transp.Vol, [&](int v) { return l.Escolher(N("Volume", {v}), N("vol", {v})); },
      [&](const QString& s) { return Preenchido(l, s, "Quantidade|qVol"); },
      [&](const QString& s, TVolCollectionItem& e, int v) {
        l.Ler(s, e, Volume());
        // The seals belong to the volume just read, so their sections carry its number first: the
        // second seal of volume 1 is lacres001002.
        l.LerLista(
            e.Lacres, [&](int k) { return l.Escolher(N("lacres", {v, k}), N("Lacre", {v, k})); },
            [&](const QString& sl) { return Preenchido(l, sl, "nLacre"); },
            [&](const QString& sl, TLacresCollectionItem& la, int) { l.Ler(sl, la, Lacre()); });
      });
  l.Ler(l.Escolher(QStringLiteral("Fatura"), QStringLiteral("fat")), n.Cobr.Fat, Fatura());
  l.LerLista(
      n.Cobr.Dup, [&](int i) { return l.Escolher(N("Duplicata", {i}), N("dup", {i})); },
      [&](const QString& s) { return Preenchido(l, s, "Numero|nDup"); },
      [&](const QString& s, TDupCollectionItem& e, int) { l.Ler(s, e, Duplicata()); });
  // The payment code both continues the list and fills the entry, so the converter is not reached
  // with an empty code.
  l.LerLista(
      n.pag, [&](int i) { return N("pag", {i}); }, [&](const QString& s) { return Preenchido(l, s, "tpag"); },
      [&](const QString& s, TpagCollectionItem& e, int) {
        l.Ler(s, e, Pagamento());
        // The change is one value for the whole list, and each payment assigns it again. The last
        // payment read decides: if it has no vTroco the result is 0, even when an earlier one had
        // it. The writer puts the key in the last payment for that reason.
        n.pag.vTroco = Currency::FromDoubleHalfEven(TextoParaFloatDef(l.Texto(s, "vTroco", QString()), 0));
      });
  l.Ler(l.Escolher(QStringLiteral("DadosAdicionais"), QStringLiteral("infAdic")), n.InfAdic, DadosAdicionais());
  // The remarks may come under obsCont001 or InfAdic001; the writer uses the second name. The
  // number keeps it apart from the unnumbered section infAdic.
  l.LerLista(
      n.InfAdic.obsCont, [&](int i) { return l.Escolher(N("obsCont", {i}), N("InfAdic", {i})); },
      [&](const QString& s) { return Preenchido(l, s, "Campo|xCampo"); },
      [&](const QString& s, TobsContCollectionItem& e, int) {
        l.Ler(s, static_cast<TObservacaoNFe&>(e), Observacao());
      });
  l.LerLista(
      n.InfAdic.obsFisco, [&](int i) { return N("obsFisco", {i}); },
      [&](const QString& s) { return Preenchido(l, s, "Campo|xCampo"); },
      [&](const QString& s, TobsFiscoCollectionItem& e, int) {
        l.Ler(s, static_cast<TObservacaoNFe&>(e), Observacao());
      });
  l.LerLista(
      n.InfAdic.procRef, [&](int i) { return N("procRef", {i}); },
      [&](const QString& s) { return Preenchido(l, s, "nProc"); },
      [&](const QString& s, TprocRefCollectionItem& e, int) { l.Ler(s, e, ProcRef()); });
  // Here any filled key is enough, while the writer requires one of the two states to be filled.
  if (const QString s = QStringLiteral("exporta"); l.SecaoComValor(s))
    l.Ler(s, n.exporta, Exporta());
  if (const QString s = QStringLiteral("compra"); l.AlgumComValor(s, "xNEmp|xPed|xCont")) l.Ler(s, n.compra, Compra());
  // The group's totals are read even without the section and are then zero; the two lists after it
  // end at their first missing entry.
  l.Ler(QStringLiteral("cana"), n.cana, Cana());
  l.LerLista(
      n.cana.fordia, [&](int i) { return N("forDia", {i}); }, [&](const QString& s) { return Preenchido(l, s, "dia"); },
      [&](const QString& s, TForDiaCollectionItem& e, int) { l.Ler(s, e, ForDia()); });
  l.LerLista(
      n.cana.deduc, [&](int i) { return N("deduc", {i}); }, [&](const QString& s) { return Preenchido(l, s, "xDed"); },
      [&](const QString& s, TDeducCollectionItem& e, int) { l.Ler(s, e, Deduc()); });
  // The existence of the section is enough here, so an empty one is read too and leaves the
  // members at their empty defaults.
  if (l.Ini().Existe(QStringLiteral("infRespTec"))) l.Ler(QStringLiteral("infRespTec"), n.infRespTec, RespTec());
}

// ---- The writing procedure --------------------------------------------------

// Each entry of a list, numbered by its position; Escrever answers whether
// the entries after it are still written.
template <class Lista, class F>
void CadaEntrada(const Lista& l, const char* Nome, F escrever) {
  // Checked before the first entry is written, so a list that is too long is refused as a whole
  // rather than cut at the limit.
  ConferirTamanho(l, Nome);
  // The index counts from 0 and the section number from 1, hence i + 1. A false answer from
  // escrever drops the remaining entries.
  for (int i = 0; i < l.Count(); ++i)
    if (!escrever(l[i], i + 1)) break;
}

void EscreverReferencia(TEscrita& e, const TNFrefCollectionItem& r, int n) {
  // The first kind with a telling value wins and only its members are written, so data of a second
  // kind in the same entry does not reach the text.
  const char* tipo = !r.refNFe.trimmed().isEmpty()          ? "NFe"
                     : !r.RefNF.CNPJ.trimmed().isEmpty()    ? "NF"
                     : !r.RefNFP.CNPJCPF.trimmed().isEmpty() ? "NFP"
                     : !r.refCTe.trimmed().isEmpty()        ? "CTe"
                     : !r.RefECF.nCOO.trimmed().isEmpty()   ? "ECF"
                                                            : nullptr;
  // An entry with no telling value produces no section.
  if (!tipo) return;
  const QString s = N("NFRef", {n});
  // The type is stated so that the reader need not infer it, and the same text selects the table
  // written after it.
  e.Escrever(s, "Tipo", QString::fromLatin1(tipo));
  e.Escrever(s, r, Referencia(QString::fromLatin1(tipo)));
}

void EscreverItem(TEscrita& e, const TDetCollectionItem& d, int i) {
  const TProd& p = d.Prod;
  e.Escrever(N("Produto", {i}), d, Produto());
  // An empty code ends the list here just as it does when reading, so no section is written that a
  // reader would not get to.
  CadaEntrada(p.NVE, "NVE", [&](const TNVECollectionItem& x, int j) {
    if (x.NVE.isEmpty()) return false;
    e.Escrever(N("NVE", {i, j}), x, NVE());
    return true;
  });
  // The lot number plays the part of the end mark: entries after the first one without it are not
  // written.
  CadaEntrada(p.rastro, "rastro", [&](const TRastroCollectionItem& x, int j) {
    if (x.nLote.isEmpty()) return false;
    e.Escrever(N("Rastro", {i, j}), x, Rastro());
    return true;
  });
  // A declaration without a number ends the list, and its additions are left out with it.
  CadaEntrada(p.DI, "DI", [&](const TDICollectionItem& x, int j) {
    if (x.nDi.isEmpty()) return false;
    e.Escrever(N("DI", {i, j}), x, DI());
    // The additions have no stopping condition; the size check inside CadaEntrada applies to each
    // declaration's list separately.
    CadaEntrada(x.adi, "adi", [&](const TAdiCollectionItem& a, int k) {
      e.Escrever(N("LADI", {i, j, k}), a, Adicao());
      return true;
    });
    return true;
  });
  CadaEntrada(p.detExport, "detExport", [&](const TdetExportCollectionItem& x, int j) {
    if (!x.nDraw.isEmpty()) e.Escrever(N("detExport", {i, j}), x, DetExport());
    return true;
  });
  // These values are in the product's section as well; the separate section appears only for a
  // percentage above zero.
  if (d.pDevol > Currency()) e.Escrever(N("impostoDevol", {i}), d, ImpostoDevol());
  // The chassis is the mark of a vehicle item in both directions, so the default values of the
  // other members do not produce a section.
  if (!p.veicProd.chassi.isEmpty()) e.Escrever(N("Veiculo", {i}), p.veicProd, Veiculo());
  CadaEntrada(p.med, "med", [&](const TmedCollectionItem& x, int j) {
    e.Escrever(N("Medicamento", {i, j}), x, Medicamento());
    return true;
  });
  CadaEntrada(p.arma, "arma", [&](const TarmaCollectionItem& x, int j) {
    e.Escrever(N("Arma", {i, j}), x, Arma());
    return true;
  });
  // The product code gates the whole fuel group, as it does when reading.
  if (p.comb.cProdANP > 0) {
    e.Escrever(N("Combustivel", {i}), p.comb, Combustivel());
    e.Escrever(N("CIDE", {i}), p.comb.CIDE, CIDE());
    e.Escrever(N("encerrante", {i}), p.comb.encerrante, Encerrante());
    e.Escrever(N("ICMSComb", {i}), p.comb.ICMS, ICMSComb());
    // The two interstate subgroups appear only with a base above zero, whereas the three sections
    // before them are written for every fuel item.
    if (p.comb.ICMSInter.vBCICMSSTDest > Currency()) e.Escrever(N("ICMSInter", {i}), p.comb.ICMSInter, ICMSInter());
    if (p.comb.ICMSCons.vBCICMSSTCons > Currency()) e.Escrever(N("ICMSCons", {i}), p.comb.ICMSCons, ICMSCons());
  }
  const TImposto& im = d.Imposto;
  // ICMS and the interstate sharing are written for each item without a test, even when all their
  // values are zero.
  e.Escrever(N("ICMS", {i}), im.ICMS, ICMS());
  e.Escrever(N("ICMSUFDEST", {i}), im.ICMSUFDest, ICMSUFDest());
  const Currency zero;
  // An IPI without values (a suspension, CST 55, or any other exemption
  // with its framing code) is written too: its CST would be lost otherwise.
  if (im.IPI.vBC > zero || im.IPI.qUnid > zero || im.IPI.vIPI > zero || !im.IPI.cEnq.isEmpty() || im.IPI.CST != ipi00) {
    // The CST goes first and the rest follows into the same section, since the document appends to
    // a section that already exists.
    const QString s = N("IPI", {i});
    e.EscreverLinha(s, im.IPI, CstIPI());
    e.Escrever(s, im.IPI, IPI());
  }
  // A group without a base leaves no section, and the reader then keeps the initial zeros of the
  // model.
  if (im.II.vBc > zero) e.Escrever(N("II", {i}), im.II, II());
  // PIS and COFINS are written for every item, because the CST alone is already information; the
  // conditions in their tables decide which values follow it.
  e.EscreverLinha(N("PIS", {i}), im.PIS, CstPIS());
  e.Escrever(N("PIS", {i}), im.PIS, PIS());
  if (im.PISST.vBc > zero) e.Escrever(N("PISST", {i}), im.PISST, PISST());
  e.EscreverLinha(N("COFINS", {i}), im.COFINS, CstCOFINS());
  e.Escrever(N("COFINS", {i}), im.COFINS, COFINS());
  if (im.COFINSST.vBC > zero) e.Escrever(N("COFINSST", {i}), im.COFINSST, COFINSST());
  if (im.ISSQN.vBC > zero) e.Escrever(N("ISSQN", {i}), im.ISSQN, ISSQN());
}

void Escrever(TEscrita& e, const TNFe& n) {
  // Must be set before any item is written: the conditions of the medicines compare it with 4.0
  // and would take the old form with the initial 0.
  e.Contexto().Versao = n.infNFe.Versao();
  const QString infNFe = QStringLiteral("infNFe");
  // Written for information; the reading procedure takes only the version from this section.
  e.Escrever(infNFe, "ID", n.infNFe.ID);
  e.Escrever(infNFe, "Versao", Numero(n.infNFe.Versao()));
  e.Escrever(QStringLiteral("Identificacao"), n, Identificacao());
  // The number passed on is the entry's position in the list, which becomes the suffix of its
  // section.
  CadaEntrada(n.Ide.NFref, "NFref", [&](const TNFrefCollectionItem& r, int i) {
    EscreverReferencia(e, r, i);
    return true;
  });
  e.Escrever(QStringLiteral("Emitente"), n, Emitente());
  if (!n.Avulsa.CNPJ.isEmpty()) e.Escrever(QStringLiteral("Avulsa"), n.Avulsa, Avulsa());
  e.Escrever(QStringLiteral("Destinatario"), n, Destinatario());
  // The place is written only with a document number, while the reader accepts it with any filled
  // key.
  if (!n.Retirada.CNPJCPF.isEmpty())
    e.Escrever(QStringLiteral("Retirada"), static_cast<const TLocalNFe&>(n.Retirada), Local());
  // The same test and table as for the pick-up place, under the other section name.
  if (!n.Entrega.CNPJCPF.isEmpty())
    e.Escrever(QStringLiteral("Entrega"), static_cast<const TLocalNFe&>(n.Entrega), Local());
  // Items are numbered by their position in the list, which the reader uses as their number, not
  // by the value of nItem.
  CadaEntrada(n.Det, "det", [&](const TDetCollectionItem& d, int i) {
    EscreverItem(e, d, i);
    return true;
  });
  // From here on the totals and the transport are written without a test, so these sections are
  // present in each text, if only with zeros.
  e.Escrever(QStringLiteral("Total"), n.Total.ICMSTot, Total());
  e.Escrever(QStringLiteral("ISSQNtot"), n.Total.ISSQNtot, ISSQNtot());
  e.Escrever(QStringLiteral("retTrib"), n.Total.retTrib, RetTrib());
  e.Escrever(QStringLiteral("Transportador"), n.Transp, Transportador());
  CadaEntrada(n.Transp.Reboque, "Reboque", [&](const TreboqueCollectionItem& r, int i) {
    e.Escrever(N("Reboque", {i}), static_cast<const TVeiculoNFe&>(r), Reboque());
    return true;
  });
  CadaEntrada(n.Transp.Vol, "vol", [&](const TVolCollectionItem& v, int i) {
    e.Escrever(N("Volume", {i}), v, Volume());
    // The size limit is checked for the seals of each volume on its own, since the numbering
    // starts again at 001 under every volume.
    CadaEntrada(v.Lacres, "lacres", [&](const TLacresCollectionItem& la, int k) {
      e.Escrever(N("Lacre", {i, k}), la, Lacre());
      return true;
    });
    return true;
  });
  e.Escrever(QStringLiteral("Fatura"), n.Cobr.Fat, Fatura());
  CadaEntrada(n.Cobr.Dup, "dup", [&](const TDupCollectionItem& d, int i) {
    e.Escrever(N("Duplicata", {i}), d, Duplicata());
    return true;
  });
  // The list carries both the payments and their common change, and only the payments are written
  // in this loop.
  CadaEntrada(n.pag, "pag", [&](const TpagCollectionItem& p, int i) {
    e.Escrever(N("pag", {i}), p, Pagamento());
    return true;
  });
  // The change goes with the last payment; without payments it has no place.
  if (n.pag.Count() > 0) e.Escrever(N("pag", {n.pag.Count()}), "vTroco", Numero(n.pag.vTroco));
  e.Escrever(QStringLiteral("DadosAdicionais"), n.InfAdic, DadosAdicionais());
  CadaEntrada(n.InfAdic.obsCont, "obsCont", [&](const TobsContCollectionItem& o, int i) {
    e.Escrever(N("InfAdic", {i}), static_cast<const TObservacaoNFe&>(o), Observacao());
    return true;
  });
  CadaEntrada(n.InfAdic.obsFisco, "obsFisco", [&](const TobsFiscoCollectionItem& o, int i) {
    e.Escrever(N("ObsFisco", {i}), static_cast<const TObservacaoNFe&>(o), Observacao());
    return true;
  });
  CadaEntrada(n.InfAdic.procRef, "procRef", [&](const TprocRefCollectionItem& p, int i) {
    e.Escrever(N("procRef", {i}), p, ProcRef());
    return true;
  });
  // Either of the two states marks the document as an export; the remaining members are written
  // along with them.
  if (!n.exporta.UFembarq.isEmpty() || !n.exporta.UFSaidaPais.isEmpty())
    e.Escrever(QStringLiteral("Exporta"), n.exporta, Exporta());
  // Any of the three purchase fields: the reader takes the group by the same test.
  if (!n.compra.xNEmp.isEmpty() || !n.compra.xPed.isEmpty() || !n.compra.xCont.isEmpty())
    e.Escrever(QStringLiteral("Compra"), n.compra, Compra());
  // Written even when the document has nothing to do with sugar cane; the numbered sections after
  // it appear only for existing entries.
  e.Escrever(QStringLiteral("cana"), n.cana, Cana());
  CadaEntrada(n.cana.fordia, "forDia", [&](const TForDiaCollectionItem& f, int i) {
    e.Escrever(N("forDia", {i}), f, ForDia());
    return true;
  });
  CadaEntrada(n.cana.deduc, "deduc", [&](const TDeducCollectionItem& d, int i) {
    e.Escrever(N("deduc", {i}), d, Deduc());
    return true;
  });
  // The technical contact, which the reader takes back.
  if (!n.infRespTec.CNPJ.isEmpty()) e.Escrever(QStringLiteral("infRespTec"), n.infRespTec, RespTec());
  // Closes the text with the protocol data, written without a test even when the document has not
  // been authorised.
  e.Escrever(QStringLiteral("procNFe"), n.procNFe, ProcNFe());
}

}  // namespace pcnNFeIni

void LerIniNFe(TNFe& NFe, const TIniMemoria& Ini, const TPadroesIniNFe& Padroes) {
  // Declared before the reading object, which keeps a reference to it and so must be destroyed
  // first.
  const pcnNFeIni::TLeitorIni leitor(Ini.Linhas());
  pcnNFeIni::TLeitura l(leitor, Padroes);
  // The document is filled, not cleared: lists receive new entries after those already there, so a
  // caller that wants only the file's content passes a fresh one. A conversion error leaves what
  // had been read up to that point.
  pcnNFeIni::Ler(l, NFe);
}

QString GerarIniNFe(const TNFe& NFe) {
  // The document is built completely in memory and turned into text at the end, so a list that is
  // too long throws without yielding a partial text.
  pcnNFeIni::TEscritorIni doc;
  pcnNFeIni::TEscrita e(doc);
  pcnNFeIni::Escrever(e, NFe);
  return doc.Texto();
}
