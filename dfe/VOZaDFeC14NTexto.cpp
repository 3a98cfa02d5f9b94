// VOZaDFeC14N: a document's text read in one pass without building a tree,
// and the Canonical XML of an element taken from that text.
//
// The reader accepts a strict part of XML only, so that whatever it accepts
// libxml2 reads as the same elements and attributes: anything outside that
// part, and anything not well formed, makes it give up (null), and the
// caller reads the text with libxml2, which then says what is wrong.  Along
// the way it notes every place where the text differs from its canonical
// form; an element whose text holds none of those places is its own
// canonical form, apart from its start tag.

#include "dfe/VOZaDFeC14N.h"

#include <libxml/uri.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace VOZaDFeC14N {

namespace leituratexto {

// libxml2's limits, with room: a text that comes near them is left to it.
constexpr uint32_t kProfundidadeMaxima = 128;
constexpr uint32_t kTamanhoMaximoNome = 1000;
constexpr uint32_t kTamanhoMaximoValor = 100000;
constexpr uint32_t kTamanhoMaximoTexto = 1000000;

// Classes of bytes: character data that needs no look (printable ASCII
// other than < & > and the quotes, tab and line feed), the first byte of a
// name, a byte of a name, a blank.
enum : uint8_t { kComum = 1, kInicioNome = 2, kNome = 4, kBranco = 8 };

constexpr std::array<uint8_t, 256> FazerClasses() {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    uint8_t v = 0;
    if ((c >= 0x20 && c < 0x7f && c != '<' && c != '&' && c != '>' && c != '"' && c != '\'') || c == '\t' ||
        c == '\n')
      v |= kComum;
    const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (letra) v |= kInicioNome;
    if (letra || (c >= '0' && c <= '9') || c == '.' || c == '-') v |= kNome;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') v |= kBranco;
    t[size_t(c)] = v;
  }
  return t;
}

inline constexpr std::array<uint8_t, 256> kClasses = FazerClasses();

inline bool Classe(unsigned char c, uint8_t classe) { return (kClasses[c] & classe) != 0; }
inline bool Branco(unsigned char c) { return Classe(c, kBranco); }

// Two short byte runs alike (names: a call to memcmp costs more).
inline bool Iguais(const unsigned char* a, const unsigned char* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Byte order of two names: negative, zero or positive.
inline int Comparar(const unsigned char* a, uint32_t na, const unsigned char* b, uint32_t nb) {
  const uint32_t n = na < nb ? na : nb;
  for (uint32_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

// The length of the UTF-8 sequence of one XML character at p (a byte of
// 0x80 or more), 0 when it is not valid UTF-8 or not a character XML allows.
size_t CaractereUtf8(const unsigned char* p, const unsigned char* fim) {
  const unsigned char c = p[0];
  auto cont = [&](size_t i) { return p + i < fim && (p[i] & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (c == 0xED && p[1] >= 0xA0) return 0;  // surrogates
    if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return 0;  // U+FFFE, U+FFFF
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;
    if (c == 0xF4 && p[1] >= 0x90) return 0;
    return 4;
  }
  return 0;
}

// The predefined entity at p ("&" included): its character, and its length
// in len; 0 for anything else.
char Entidade(const unsigned char* p, const unsigned char* fim, size_t& len) {
  static const struct {
    const char* texto;
    char c;
  } entidades[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  for (const auto& e : entidades) {
    const size_t n = std::strlen(e.texto);
    if (size_t(fim - p) >= n && std::memcmp(p, e.texto, n) == 0) {
      len = n;
      return e.c;
    }
  }
  return 0;
}

// A namespace name the reader takes: an absolute URI of plain characters
// (no reference, blank or quote) other than the two reserved ones.
bool NamespaceSimples(QByteArrayView v) {
  if (v.isEmpty()) return true;
  if (v == "http://www.w3.org/XML/1998/namespace" || v == "http://www.w3.org/2000/xmlns/") return false;
  qsizetype i = 0;
  if (!((v[0] >= 'A' && v[0] <= 'Z') || (v[0] >= 'a' && v[0] <= 'z'))) return false;
  while (i < v.size() && v[i] != ':') {
    const char c = v[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '.' ||
          c == '-'))
      return false;
    ++i;
  }
  if (i == v.size()) return false;
  for (; i < v.size(); ++i) {
    const auto c = static_cast<unsigned char>(v[i]);
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '&' || c == '\\' ||
        c == '{' || c == '}' || c == '|' || c == '^' || c == '`')
      return false;
  }
  // And one the canonicalizer takes as an absolute URI.
  const std::string texto(v.data(), size_t(v.size()));
  xmlURIPtr uri = xmlParseURI(texto.c_str());
  const bool absoluto = uri && uri->scheme && *uri->scheme;
  if (uri) xmlFreeURI(uri);
  return absoluto;
}

}  // namespace leituratexto

// The one pass over the text.
class TLeitorTextoXml {
 public:
  TLeitorTextoXml(TTextoXml& t, QByteArrayView utf8)
      : t_(t),
        base_(reinterpret_cast<const unsigned char*>(utf8.data())),
        fim_(base_ + utf8.size()),
        p_(base_) {}

  bool Ler() {
    namespace lt = leituratexto;
    if (fim_ - base_ >= qsizetype(0x7fffffff)) return false;
    bool raizLida = false;
    std::vector<int32_t> abertos;
    abertos.reserve(32);
    const unsigned char* inicioTexto = p_;
    while (p_ < fim_) {
      const unsigned char c = *p_;
      if (c == '<') {
        if (uint32_t(p_ - inicioTexto) > lt::kTamanhoMaximoTexto) return false;
        if (p_ + 1 >= fim_) return false;
        if (p_[1] == '/') {
          if (abertos.empty() || !FecharElemento(abertos.back())) return false;
          abertos.pop_back();
          if (abertos.empty()) raizLida = true;
        } else {
          if (raizLida || p_[1] == '!' || p_[1] == '?') return false;
          const int32_t pai = abertos.empty() ? -1 : abertos.back();
          bool vazio = false;
          const int32_t e = AbrirElemento(pai, vazio);
          if (e < 0) return false;
          if (vazio) {
            if (pai < 0) raizLida = true;
          } else {
            abertos.push_back(e);
            if (abertos.size() > lt::kProfundidadeMaxima) return false;
          }
        }
        inicioTexto = p_;
        continue;
      }
      if (abertos.empty()) {  // outside the root only blanks
        if (!lt::Branco(c)) return false;
        ++p_;
        continue;
      }
      // Character data.
      const unsigned char* q = p_;
      while (q < fim_ && lt::Classe(*q, lt::kComum)) ++q;
      p_ = q;
      if (p_ >= fim_) break;
      const unsigned char d = *p_;
      if (d == '<') continue;
      if (d == '&') {
        size_t n = 0;
        const char e = lt::Entidade(p_, fim_, n);
        if (!e) return false;
        if (e == '"' || e == '\'') Marcar();
        p_ += n;
      } else if (d == '>') {
        if (p_ - base_ >= 2 && p_[-1] == ']' && p_[-2] == ']') return false;
        Marcar();
        ++p_;
      } else if (d == '\r') {
        Marcar();
        ++p_;
      } else if (d == '"' || d == '\'') {
        ++p_;
      } else if (d >= 0x80) {
        const size_t n = lt::CaractereUtf8(p_, fim_);
        if (!n) return false;
        p_ += n;
      } else {
        return false;  // a control character
      }
    }
    return raizLida && abertos.empty();
  }

 private:
  void Marcar() { t_.foraDoCanonico_.push_back(uint32_t(p_ - base_)); }
  void Marcar(const unsigned char* onde) { t_.foraDoCanonico_.push_back(uint32_t(onde - base_)); }

  uint32_t Pos(const unsigned char* p) const { return uint32_t(p - base_); }

  // A name (ASCII, no prefix): its length, 0 when there is none or it is
  // outside what the reader takes.
  uint32_t LerNome() {
    const unsigned char* const a = p_;
    if (a >= fim_ || !leituratexto::Classe(*a, leituratexto::kInicioNome)) return 0;
    const unsigned char* q = a + 1;
    while (q < fim_ && leituratexto::Classe(*q, leituratexto::kNome)) ++q;
    p_ = q;
    if (q < fim_ && (*q == ':' || *q >= 0x80)) return 0;
    const uint32_t n = uint32_t(q - a);
    return n > leituratexto::kTamanhoMaximoNome ? 0 : n;
  }

  uint32_t PularBrancos() {
    const unsigned char* const a = p_;
    const unsigned char* q = a;
    while (q < fim_ && leituratexto::Branco(*q)) ++q;
    p_ = q;
    return uint32_t(q - a);
  }

  bool NomeIgual(uint32_t a, uint32_t na, uint32_t b, uint32_t nb) const {
    return na == nb && leituratexto::Iguais(base_ + a, base_ + b, na);
  }

  // An attribute value between quotes; false when not well formed or
  // outside what the reader takes.
  bool LerValor(unsigned char aspas, bool& canonico) {
    const unsigned char* a = p_;
    for (;;) {
      const unsigned char* q = p_;
      while (q < fim_ && *q >= 0x20 && leituratexto::Classe(*q, leituratexto::kComum)) ++q;
      p_ = q;
      if (p_ >= fim_) return false;
      const unsigned char c = *p_;
      if (c == aspas) break;
      if (c == '<') return false;
      if (c == '&') {
        size_t n = 0;
        const char e = leituratexto::Entidade(p_, fim_, n);
        if (!e) return false;
        if (e == '>' || e == '\'') canonico = false;
        p_ += n;
      } else if (c == '"' || c == '\'' || c == '>') {
        if (c == '"') canonico = false;  // inside single quotes: written &quot;
        ++p_;
      } else if (c == '\t' || c == '\n' || c == '\r') {
        canonico = false;  // read as a blank
        ++p_;
      } else if (c >= 0x80) {
        const size_t n = leituratexto::CaractereUtf8(p_, fim_);
        if (!n) return false;
        p_ += n;
      } else {
        return false;
      }
    }
    return uint32_t(p_ - a) <= leituratexto::kTamanhoMaximoValor;
  }

  // The start tag at p_ ("<" and a name); the new element's index, -1 when
  // the reader gives up.
  int32_t AbrirElemento(int32_t pai, bool& vazio) {
    const auto indice = int32_t(t_.elementos_.size());
    const unsigned char* const lt = p_;
    ++p_;
    TTextoXml::Elemento el;
    el.inicio = Pos(lt);
    el.nome = Pos(p_);
    el.tamanhoNome = LerNome();
    if (!el.tamanhoNome) return -1;
    el.pai = pai;
    el.primeiroAtributo = uint32_t(t_.atributos_.size());
    el.ns = pai >= 0 ? t_.elementos_[size_t(pai)].ns : -1;
    bool canonico = true;
    int32_t ultimoComum = -1;  // the last attribute other than xmlns
    for (;;) {
      const uint32_t brancos = PularBrancos();
      if (p_ >= fim_) return -1;
      if (*p_ == '>' || *p_ == '/') {
        if (brancos) canonico = false;
        if (*p_ == '/') {
          if (p_ + 1 >= fim_ || p_[1] != '>') return -1;
          vazio = true;
          canonico = false;
          ++p_;
        }
        ++p_;
        break;
      }
      if (!brancos) return -1;
      if (brancos != 1 || p_[-1] != ' ') canonico = false;
      TTextoXml::Atributo_ a;
      a.nome = Pos(p_);
      a.tamanhoNome = LerNome();
      if (!a.tamanhoNome) return -1;
      if (PularBrancos()) canonico = false;
      if (p_ >= fim_ || *p_ != '=') return -1;
      ++p_;
      if (PularBrancos()) canonico = false;
      if (p_ >= fim_ || (*p_ != '"' && *p_ != '\'')) return -1;
      const unsigned char aspas = *p_++;
      a.aspasSimples = aspas == '\'';
      if (a.aspasSimples) canonico = false;
      a.valor = Pos(p_);
      if (!LerValor(aspas, canonico)) return -1;
      a.tamanhoValor = Pos(p_) - a.valor;
      ++p_;
      for (uint32_t i = el.primeiroAtributo; i < t_.atributos_.size(); ++i)
        if (NomeIgual(t_.atributos_[i].nome, t_.atributos_[i].tamanhoNome, a.nome, a.tamanhoNome)) return -1;
      const auto atributo = int32_t(t_.atributos_.size());
      if (a.tamanhoNome == 5 && std::memcmp(base_ + a.nome, "xmlns", 5) == 0) {
        const QByteArrayView valor(reinterpret_cast<const char*>(base_ + a.valor), a.tamanhoValor);
        if (!leituratexto::NamespaceSimples(valor)) return -1;
        // Written only where it changes the default namespace, before the attributes.
        if (atributo != int32_t(el.primeiroAtributo) || valor == NamespaceEm(el.ns)) canonico = false;
        el.ns = atributo;
        el.nsProprio = true;
      } else {
        if (ultimoComum >= 0) {
          const TTextoXml::Atributo_& u = t_.atributos_[size_t(ultimoComum)];
          if (leituratexto::Comparar(base_ + u.nome, u.tamanhoNome, base_ + a.nome, a.tamanhoNome) >= 0)
            canonico = false;
        }
        ultimoComum = atributo;
      }
      t_.atributos_.push_back(a);
    }
    el.atributos = uint32_t(t_.atributos_.size()) - el.primeiroAtributo;
    el.fimTag = Pos(p_);
    el.vazio = vazio;
    if (vazio) el.fim = el.fimTag;
    if (!canonico) Marcar(lt);
    t_.elementos_.push_back(el);
    return indice;
  }

  QByteArrayView NamespaceEm(int32_t atributo) const {
    if (atributo < 0) return QByteArrayView("");
    const TTextoXml::Atributo_& a = t_.atributos_[size_t(atributo)];
    return QByteArrayView(reinterpret_cast<const char*>(base_ + a.valor), a.tamanhoValor);
  }

  // The end tag at p_ of the element e.
  bool FecharElemento(int32_t e) {
    const unsigned char* const lt = p_;
    p_ += 2;
    TTextoXml::Elemento& el = t_.elementos_[size_t(e)];
    if (size_t(fim_ - p_) < el.tamanhoNome || !leituratexto::Iguais(p_, base_ + el.nome, el.tamanhoNome)) return false;
    p_ += el.tamanhoNome;
    if (p_ < fim_ && leituratexto::Classe(*p_, leituratexto::kNome)) return false;
    if (PularBrancos()) Marcar(lt);
    if (p_ >= fim_ || *p_ != '>') return false;
    ++p_;
    el.fim = Pos(p_);
    return true;
  }

  TTextoXml& t_;
  const unsigned char* const base_;
  const unsigned char* const fim_;
  const unsigned char* p_;
};

std::unique_ptr<TTextoXml> TTextoXml::Ler(QByteArrayView utf8) {
  auto t = std::unique_ptr<TTextoXml>(new TTextoXml);
  t->texto_ = utf8;
  t->elementos_.reserve(size_t(utf8.size() / 12));
  t->atributos_.reserve(size_t(utf8.size() / 64));
  TLeitorTextoXml leitor(*t, utf8);
  if (!leitor.Ler()) return nullptr;
  return t;
}

QByteArrayView TTextoXml::Nome(int e) const {
  const Elemento& el = elementos_[size_t(e)];
  return texto_.sliced(el.nome, el.tamanhoNome);
}

QByteArrayView TTextoXml::Namespace(int e) const {
  const int32_t a = elementos_[size_t(e)].ns;
  if (a < 0) return QByteArrayView("");
  return texto_.sliced(atributos_[size_t(a)].valor, atributos_[size_t(a)].tamanhoValor);
}

int TTextoXml::PrimeiroFilho(int e) const {
  const size_t f = size_t(e) + 1;
  return f < elementos_.size() && elementos_[f].pai == e ? int(f) : -1;
}

int TTextoXml::Proximo(int e) const {
  // The first element after e's subtree, when it has e's parent.
  const uint32_t fim = elementos_[size_t(e)].fim;
  size_t f = size_t(e) + 1;
  while (f < elementos_.size() && elementos_[f].inicio < fim) ++f;
  return f < elementos_.size() && elementos_[f].pai == elementos_[size_t(e)].pai ? int(f) : -1;
}

bool TTextoXml::Contem(int e, int d) const {
  for (; d >= 0; d = elementos_[size_t(d)].pai)
    if (d == e) return true;
  return false;
}

namespace leituratexto {

// An attribute value as libxml2 reads it: references replaced, each line
// break (CR LF, CR or LF) and tab a blank.
void ValorLido(QByteArrayView bruto, QByteArray& valor) {
  valor.clear();
  if (!bruto.contains('&') && !bruto.contains('\r') && !bruto.contains('\n') && !bruto.contains('\t')) {
    valor = bruto.toByteArray();
    return;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bruto.data());
  const auto* fim = p + bruto.size();
  while (p < fim) {
    if (*p == '&') {
      size_t n = 0;
      valor.append(Entidade(p, fim, n));
      p += n;
    } else if (*p == '\r') {
      valor.append(' ');
      p += (p + 1 < fim && p[1] == '\n') ? 2 : 1;
    } else if (*p == '\n' || *p == '\t') {
      valor.append(' ');
      ++p;
    } else {
      valor.append(char(*p++));
    }
  }
}

// The value as Canonical XML writes it.
void ValorCanonico(const QByteArray& valor, std::string& saida) {
  for (const char c : valor) {
    switch (c) {
      case '&': saida.append("&amp;"); break;
      case '<': saida.append("&lt;"); break;
      case '"': saida.append("&quot;"); break;
      default: saida.push_back(c);
    }
  }
}

}  // namespace leituratexto

bool TTextoXml::Atributo(int e, QByteArrayView nome, QByteArray& valor) const {
  const Elemento& el = elementos_[size_t(e)];
  if (nome == QByteArrayView("xmlns")) return false;  // a namespace declaration, not an attribute
  for (uint32_t i = el.primeiroAtributo; i < el.primeiroAtributo + el.atributos; ++i) {
    const Atributo_& a = atributos_[i];
    if (texto_.sliced(a.nome, a.tamanhoNome) == nome) {
      leituratexto::ValorLido(texto_.sliced(a.valor, a.tamanhoValor), valor);
      return true;
    }
  }
  return false;
}

int TTextoXml::PorAtributo(QByteArrayView nome, QByteArrayView atributo, const QByteArray* valor) const {
  QByteArray v;
  for (int e = 0; e < Elementos(); ++e) {
    if (!nome.isEmpty() && Nome(e) != nome) continue;
    if (!Atributo(e, atributo, v)) continue;
    if (!valor || v == *valor) return e;
  }
  return -1;
}

QByteArrayView TTextoXml::Texto(int e) const {
  const Elemento& el = elementos_[size_t(e)];
  return texto_.sliced(el.inicio, el.fim - el.inicio);
}

bool TTextoXml::Canonico(int e, const std::function<void(const char*, size_t)>& saida) const {
  const Elemento& el = elementos_[size_t(e)];
  const auto lugar = std::lower_bound(foraDoCanonico_.begin(), foraDoCanonico_.end(), el.fimTag);
  if (lugar != foraDoCanonico_.end() && *lugar < el.fim) return false;
  // The start tag: the default namespace in scope first, then the
  // attributes in name order.
  std::string tag;
  tag.reserve(256);
  tag.push_back('<');
  tag.append(texto_.data() + el.nome, el.tamanhoNome);
  const QByteArrayView ns = Namespace(e);
  if (!ns.isEmpty()) {
    tag.append(" xmlns=\"");
    tag.append(ns.data(), size_t(ns.size()));
    tag.push_back('"');
  }
  std::vector<const Atributo_*> ordem;
  ordem.reserve(el.atributos);
  for (uint32_t i = el.primeiroAtributo; i < el.primeiroAtributo + el.atributos; ++i)
    if (!(atributos_[i].tamanhoNome == 5 && std::memcmp(texto_.data() + atributos_[i].nome, "xmlns", 5) == 0))
      ordem.push_back(&atributos_[i]);
  std::sort(ordem.begin(), ordem.end(), [this](const Atributo_* a, const Atributo_* b) {
    return std::string_view(texto_.data() + a->nome, a->tamanhoNome) <
           std::string_view(texto_.data() + b->nome, b->tamanhoNome);
  });
  QByteArray valor;
  for (const Atributo_* a : ordem) {
    tag.push_back(' ');
    tag.append(texto_.data() + a->nome, a->tamanhoNome);
    tag.append("=\"");
    leituratexto::ValorLido(texto_.sliced(a->valor, a->tamanhoValor), valor);
    leituratexto::ValorCanonico(valor, tag);
    tag.push_back('"');
  }
  tag.push_back('>');
  if (el.vazio) {
    tag.append("</");
    tag.append(texto_.data() + el.nome, el.tamanhoNome);
    tag.push_back('>');
    saida(tag.data(), tag.size());
    return true;
  }
  saida(tag.data(), tag.size());
  saida(texto_.data() + el.fimTag, el.fim - el.fimTag);
  return true;
}

}  // namespace VOZaDFeC14N
