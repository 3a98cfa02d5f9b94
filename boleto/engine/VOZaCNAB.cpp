/*
 * Writes the fixed-width records of bank remittance files, reads return files back into titles and
 * builds the bar code number. A record is written from left to right by TMontagem, driven directly
 * or by TRegistro::Montar from a table of fields checked at construction; positions are 1-based
 * and inclusive, and Fim confirms that the record is full. For a return, the checks over the whole
 * file throw messages saying that no title was read, so they belong before LerCampos stores
 * anything. TLinhaRetorno then slices a line, LerCampos hands the converted slices to setters, and
 * the code tables turn bank codes into occurrence kinds and descriptions, and back.
 */
#include "boleto/engine/VOZaCNAB.h"

#include "voza/base/VOZaUtil.h"

#include <algorithm>
#include <vector>

namespace VOZaCNAB {

namespace {

// The source is left empty here. The caller sets the one that matches the fill, since TRegistro
// refuses a field without one.
TCampo Campo(int De, int Ate, TPreenchimento P) {
  TCampo c;
  c.De = De;
  c.Ate = Ate;
  c.Preenchimento = P;
  return c;
}

// For a layout that does not add up (a gap, an overlap, a wrong width); a title's bad data has
// messages of its own.
[[noreturn]] void ErroLayout(const QString& Nome, const QString& Motivo) {
  throw EVOZaBoletoException(QString::fromUtf8("Layout do registro %1 mal formado: %2").arg(Nome, Motivo));
}

}  // namespace

// Banco is dereferenced and must exist. Titulo is just stored, so null does no harm until a
// field's source reads it. Sequencia is not set here: a record with InicioSegmento reads it, so
// the caller fills it before Montar.
TContexto Contexto(TVOZaBancoClass* Banco, const TVOZaTitulo* Titulo) {
  TContexto ctx;
  ctx.Banco = Banco;
  ctx.Boleto = Banco->VOZaBoleto();
  ctx.Titulo = Titulo;
  return ctx;
}

// The literals are read as Latin-1, so an accented letter stored as UTF-8 would come out as two
// characters and widen the field.
QString Se(bool Condicao, const char* Sim, const char* Nao) { return QString::fromLatin1(Condicao ? Sim : Nao); }

TCampo N(int De, int Ate, TFonteTexto Fonte) {
  TCampo c = Campo(De, Ate, TPreenchimento::Zeros);
  c.Texto = std::move(Fonte);
  return c;
}

// Kept apart from N's text source so that Montar can write the digits without making a QString;
// Montar prefers this source when a field has both.
TCampo NI(int De, int Ate, TFonteInteiro Fonte) {
  TCampo c = Campo(De, Ate, TPreenchimento::Zeros);
  c.Inteiro = std::move(Fonte);
  return c;
}

TCampo A(int De, int Ate, TFonteTexto Fonte) {
  TCampo c = Campo(De, Ate, TPreenchimento::Brancos);
  c.Texto = std::move(Fonte);
  return c;
}

// The text must fill the field exactly, as it is neither padded nor cut; TRegistro checks this
// when the table is built.
TCampo Literal(int De, int Ate, const QString& Texto) {
  TCampo c = Campo(De, Ate, TPreenchimento::Literal);
  c.Literal = Texto;
  return c;
}

// A literal of the field's own width, Ate - De + 1, so it needs no source: Brancos(15, 15) is one
// blank.
TCampo Brancos(int De, int Ate) { return Literal(De, Ate, QString(Ate - De + 1, QLatin1Char(' '))); }

TCampo Zeros(int De, int Ate) { return Literal(De, Ate, QString(Ate - De + 1, QLatin1Char('0'))); }

// The source gives a Currency; TMontagem::Centavos rounds it to cents and refuses a negative
// amount when the record is written.
TCampo Centavos(int De, int Ate, TFonteValor Fonte) {
  TCampo c = Campo(De, Ate, TPreenchimento::Centavos);
  c.Valor = std::move(Fonte);
  return c;
}

// Literal holds the mask here, not text to be written. A date before ZeroAntesDe comes out as
// zeros; an invalid QDate means no such limit.
TCampo Data(int De, int Ate, const QString& FormatoQt, TFonteData Fonte, const QDate& ZeroAntesDe) {
  TCampo c = Campo(De, Ate, TPreenchimento::Data);
  c.Literal = FormatoQt;
  c.Data = std::move(Fonte);
  c.ZeroAntesDe = ZeroAntesDe;
  return c;
}

// Z and R place the text themselves, so they fold it first: a letter that
// becomes two ("ﬁ") must not push the text's end out of the field.
TCampo Z(int De, int Ate, TFonteTexto Fonte) {
  // The width is worked out now and captured, because the source does not know its field. Short
  // text goes to the right and long text keeps its first characters: with 5 positions, "123" gives
  // two blanks and "123", and "1234567" gives "12345".
  const int w = Ate - De + 1;
  return A(De, Ate, [w, f = std::move(Fonte)](const TContexto& c) {
    const QString v = TextoCampoFixo(f(c));
    return v.size() >= w ? v.left(w) : CompletarEsquerda(v, w, QLatin1Char(' '));
  });
}

// Long text keeps its last characters, the opposite of Z: with 4 positions "123456" gives "3456".
// Short text stays on the left, as A fills the blanks after it.
TCampo R(int De, int Ate, TFonteTexto Fonte) {
  const int w = Ate - De + 1;
  return A(De, Ate, [w, f = std::move(Fonte)](const TContexto& c) { return TextoCampoFixo(f(c)).right(w); });
}

// Cuts a long value silently to its first n characters, where N would refuse it: with n = 3, "12"
// gives "012" and "1234" gives "123".
QString Nove(const QString& Valor, int n) {
  return Valor.size() >= n ? Valor.left(n) : CompletarEsquerda(Valor, n, QLatin1Char('0'));
}

// The fields are moved, so their sources are not copied. The order counts: b must start at the
// position after the end of a, or TRegistro refuses the joined table.
std::vector<TCampo> Juntar(std::vector<TCampo> a, std::vector<TCampo> b) {
  a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
  return a;
}

// Fills positions 1 to 17, so the segment's own fields go on from 18. The last field keeps a
// pointer to Movimento, not a copy: the table must outlive every record made from these fields.
std::vector<TCampo> InicioSegmento(const char* Letra, const TTabelaRemessa& Movimento) {
  const TTabelaRemessa* tabela = &Movimento;
  return {NI(1, 3, [](const TContexto& c) { return c.Banco->Numero(); }),
          Literal(4, 7, QStringLiteral("0001")),
          Literal(8, 8, QStringLiteral("3")),
          NI(9, 13, [](const TContexto& c) { return c.Sequencia; }),
          Literal(14, 14, QString::fromLatin1(Letra)),
          Brancos(15, 15),
          A(16, 17, [tabela](const TContexto& c) { return tabela->Codigo(c.Titulo->OcorrenciaOriginal.Tipo); })};
}

// Checks the whole table once, so a wrong layout fails when it is built and not halfway through a
// remittance. The fields must follow one another with no gap or overlap from 1 to Tamanho.
TRegistro::TRegistro(QString Nome, int Tamanho, std::vector<TCampo> Campos)
    : fNome(std::move(Nome)), fTamanho(Tamanho), fCampos(std::move(Campos)) {
  int proxima = 1;
  for (const TCampo& c : fCampos) {
    // After a field 1-3 the next must start at 4; one declared 5-7 is refused, as is one that ends
    // before it starts.
    if (c.De != proxima || c.Ate < c.De)
      ErroLayout(fNome, QString::fromUtf8("campo %1-%2 onde se esperava a posição %3").arg(c.De).arg(c.Ate).arg(proxima));
    // Montar calls the sources without testing them, and calling an empty std::function throws
    // std::bad_function_call. A literal carries its own text and needs none.
    const bool temFonte = (c.Preenchimento == TPreenchimento::Zeros || c.Preenchimento == TPreenchimento::Brancos)
                              ? static_cast<bool>(c.Texto) || static_cast<bool>(c.Inteiro)
                          : c.Preenchimento == TPreenchimento::Centavos ? static_cast<bool>(c.Valor)
                          : c.Preenchimento == TPreenchimento::Data     ? static_cast<bool>(c.Data)
                                                                        : true;
    if (!temFonte) ErroLayout(fNome, QString::fromUtf8("campo %1-%2 sem origem").arg(c.De).arg(c.Ate));
    if (c.Preenchimento == TPreenchimento::Literal && c.Literal.size() != c.Largura())
      ErroLayout(fNome, QString::fromUtf8("literal \"%1\" não ocupa as posições %2-%3").arg(c.Literal).arg(c.De).arg(c.Ate));
    // The mask is measured by writing a sample day with it: "ddMMyy" gives "010100", 6 positions.
    // A mask with a single d or M changes width with the day, so EscreverComQt measures the real
    // text again.
    if (c.Preenchimento == TPreenchimento::Data &&
        QDate(2000, 1, 1).startOfDay().toString(c.Literal).size() != c.Largura())
      ErroLayout(fNome, QString::fromUtf8("data \"%1\" não ocupa as posições %2-%3").arg(c.Literal).arg(c.De).arg(c.Ate));
    proxima = c.Ate + 1;
  }
  // proxima stands one past the last position covered, so a complete record of 400 positions ends
  // with 401.
  if (proxima != fTamanho + 1)
    ErroLayout(fNome, QString::fromUtf8("os campos cobrem %1 de %2 posições").arg(proxima - 1).arg(fTamanho));
}

// Adds the record's room after what Destino already holds and then writes through a raw pointer.
// Destino must not grow, be replaced or go away while the record is being written, and the text
// behind Nome must last as long. The new positions hold nothing defined until a field fills them.
TMontagem::TMontagem(QString& Destino, QStringView Nome, int Tamanho, bool Maiusculas)
    : fNome(Nome), fTamanho(Tamanho), fMaiusculas(Maiusculas) {
  const qsizetype inicio = Destino.size();
  Destino.resize(inicio + Tamanho);
  fDados = Destino.data() + inicio;
}

void TMontagem::CampoForaDeLugar(int De, int Ate) const {
  ErroLayout(fNome.toString(),
             QString::fromUtf8("campo %1-%2 onde se esperava a posição %3").arg(De).arg(Ate).arg(fProxima));
}

// Call it after the last field: a record that stops early has no later field to show the gap, and
// would go out with positions that were not written.
void TMontagem::Fim() const {
  if (fProxima != fTamanho + 1)
    ErroLayout(fNome.toString(), QString::fromUtf8("os campos cobrem %1 de %2 posições").arg(fProxima - 1).arg(fTamanho));
}

// The text copied to Saida (upper-cased when the record wants it); the
// position after it.
QChar* TMontagem::Copiar(QChar* Saida, QStringView Texto) const {
  // Copies all of Texto with no width test, so the caller must already have cut it to the room
  // left in the field.
  if (!fMaiusculas) return std::copy(Texto.begin(), Texto.end(), Saida);
  const bool ascii = std::all_of(Texto.begin(), Texto.end(), [](QChar ch) { return ch.unicode() < 0x80; });
  if (ascii) {
    return std::transform(Texto.begin(), Texto.end(), Saida, [](QChar ch) {
      const char16_t u = ch.unicode();
      return QChar(char16_t(u >= u'a' && u <= u'z' ? u - 32 : u));
    });
  }
  // Letters outside ASCII need the library's own upper-casing, done on a copy. The result is
  // written whole, so this counts on the text keeping its length.
  QString maiusculas = Texto.toString();
  MaiusculasCampoFixoNoTexto(maiusculas);
  return std::copy(maiusculas.begin(), maiusculas.end(), Saida);
}

// The width is tested before the field is taken, because Copiar would otherwise run into the next
// field or leave positions unwritten.
void TMontagem::Literal(int De, int Ate, QStringView Texto) {
  if (Texto.size() != Ate - De + 1)
    ErroLayout(fNome.toString(), QString::fromUtf8("literal \"%1\" não ocupa as posições %2-%3").arg(Texto).arg(De).arg(Ate));
  Copiar(Campo(De, Ate), Texto);
}

// Number on the right, zeros before it: "42" in positions 9-13 gives "00042".
void TMontagem::N(int De, int Ate, QStringView Valor) { Colocar(De, Ate, Valor, QChar(u'0'), true); }

// Text on the left, blanks after it; text that is too long loses its end without an error.
void TMontagem::A(int De, int Ate, QStringView Valor) { Colocar(De, Ate, Valor, QChar(u' '), false); }

// The value filled to the field's width, folded first to one code-page
// character per character (control characters as blanks), so that the width
// counted here is the width in bytes of the file.  Text is cut to the width;
// a number longer than its field loses only zeros on its left; one that
// still does not fit is refused, never cut into another number.
void TMontagem::Colocar(int De, int Ate, QStringView Valor, QChar Preenchimento, bool Esquerda) {
  // The common case in one pass: printable ASCII (one code-page character
  // per character already) that fits its field.
  const int largura = Ate - De + 1;
  // This path writes to the buffer without going through Campo, so it tests the position and the
  // record's end itself. A value or field that fails the test goes on to the slower path below.
  if (Valor.size() <= largura && De == fProxima && Ate >= De && Ate <= fTamanho) {
    QChar* const campo = fDados + (De - 1);
    const qsizetype n = Valor.size();
    // A number starts where its last digit will fall on the last position: 2 digits in 5 positions
    // begin at offset 3.
    QChar* saida = Esquerda ? campo + (largura - n) : campo;
    const char16_t* lido = Valor.utf16();
    // Subtracting 32 turns an ASCII small letter into its capital; subtracting 0 leaves it alone,
    // so one loop serves both kinds of record.
    const char16_t maiuscula = fMaiusculas ? 32 : 0;
    bool imprimivel = true;
    // Characters are copied before it is known whether all of them are printable. That does no
    // harm, as n fits the field.
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t u = lido[i];
      imprimivel &= u >= 0x20 && u <= 0x7E;
      saida[i] = QChar(char16_t(u - (u >= u'a' && u <= u'z' ? maiuscula : 0)));
    }
    // If one was not printable, fProxima has not moved, and the path below writes the same field
    // again from its start.
    if (imprimivel) {
      if (Esquerda) Preencher(campo, largura - n, Preenchimento.unicode());
      else Preencher(campo + n, largura - n, Preenchimento.unicode());
      fProxima = Ate + 1;
      return;
    }
  }
  // Printable ASCII is one code-page character per character already.
  const bool ascii = std::all_of(Valor.begin(), Valor.end(),
                                 [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() <= 0x7E; });
  // dobrado has to live as long as v, which is a view into it. ASCII text skips the folding and is
  // read straight from Valor.
  const QString dobrado = ascii ? QString() : TextoCampoFixo(Valor.toString());
  QStringView v = ascii ? Valor : QStringView(dobrado);
  const int Largura = Ate - De + 1;
  // Zeros on the left of a number give up their place; digits never do.
  qsizetype zeros = 0;
  while (Esquerda && v.size() - zeros > Largura && v.at(zeros) == QLatin1Char('0')) ++zeros;
  // With 5 positions "0001234" gives up two zeros and becomes "01234"; "1234567" has none to give
  // and is refused below.
  v = v.mid(zeros);
  if (Esquerda && v.size() > Largura)
    throw EVOZaBoletoException(QString::fromUtf8("Remessa: o valor \"%1\" não cabe nas posições %2-%3 (%4) do "
                                                 "registro %5.")
                                   .arg(v.trimmed())
                                   .arg(De)
                                   .arg(Ate)
                                   .arg(Largura == 1 ? QString::fromUtf8("1 dígito")
                                                     : QString::fromUtf8("%1 dígitos").arg(Largura))
                                   .arg(fNome));
  QChar* saida = Campo(De, Ate);
  // A number fits by now; text may still be longer, and n limits it to the first Largura
  // characters.
  const qsizetype n = std::min<qsizetype>(v.size(), Largura);
  if (Esquerda) {
    saida = Preencher(saida, Largura - n, Preenchimento.unicode());
    Copiar(saida, v.first(n));
  } else {
    saida = Copiar(saida, v.first(n));
    Preencher(saida, Largura - n, Preenchimento.unicode());
  }
}

TNumeroTexto::TNumeroTexto(std::int64_t Valor) {
  // The sign is taken off in unsigned arithmetic, because negating the smallest 64-bit integer
  // would overflow.
  std::uint64_t u = Valor < 0 ? std::uint64_t(0) - std::uint64_t(Valor) : std::uint64_t(Valor);
  // Digits come out last one first, so they are stored from index 23 backwards: 405 puts 5 at 23,
  // 0 at 22 and 4 at 21. Testing after the step gives zero its one digit. At most 19 digits and a
  // sign are stored.
  do {
    fDigitos[23 - fTamanho++] = char16_t(u'0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (Valor < 0) fDigitos[23 - fTamanho++] = u'-';
}

// The temporary owns the digits that N reads through a view; it lives until the call ends, which
// is long enough.
void TMontagem::NI(int De, int Ate, std::int64_t Valor) { N(De, Ate, TNumeroTexto(Valor)); }

// Writes the same 17 positions as the table form above, but takes the movement code as a number.
// One of more than two digits is refused by N rather than cut.
void InicioSegmento(TMontagem& Registro, int Banco, int Sequencia, QChar Letra, int Movimento) {
  Registro.NI(1, 3, Banco);
  Registro.Literal(4, 7, u"0001");
  Registro.Literal(8, 8, u"3");
  Registro.NI(9, 13, Sequencia);
  Registro.Literal(14, 14, QStringView(&Letra, 1));
  Registro.Brancos(15, 15);
  Registro.NI(16, 17, Movimento);
}

// The sign is tested after rounding to cents, so a negative of half a cent or less is written as
// zero and not refused.
void TMontagem::Centavos(int De, int Ate, Currency Valor) {
  const std::int64_t centavos = EmCentavos(Valor);
  if (centavos < 0)
    throw EVOZaBoletoException(
        QString::fromUtf8("Remessa: valor negativo nas posições %1-%2 do registro %3.").arg(De).arg(Ate).arg(fNome));
  NI(De, Ate, centavos);
}

// Masks made of dd, MM, yy and yyyy are written digit by digit; false for
// any other (nothing written).
bool TMontagem::EscreverData(QChar* Saida, int Largura, const QDate& Dia, QStringView Formato) {
  int ano = 0, mes = 0, dia = 0;
  Dia.getDate(&ano, &mes, &dia);
  // The digits gather here first, so that a mask found to be unknown halfway leaves Saida
  // untouched. There is room for eight pairs; a longer mask is left to Qt.
  QChar buffer[16];
  int n = 0;
  const auto dois = [&](int v) {
    if (n + 2 > 16) return false;
    buffer[n++] = QChar(char16_t(u'0' + (v / 10) % 10));
    buffer[n++] = QChar(char16_t(u'0' + v % 10));
    return true;
  };
  const qsizetype tamanho = Formato.size();
  const char16_t* f = Formato.utf16();
  // How many times the letter repeats from position i on.
  const auto repeticoes = [&](qsizetype i) {
    qsizetype k = i;
    while (k < tamanho && f[k] == f[i]) ++k;
    return k - i;
  };
  for (qsizetype i = 0; i < tamanho;) {
    // Day and month must be pairs exactly, because longer runs such as MMM or dddd ask Qt for
    // names. A run of y is taken four at a time first, or "yyyy" would be read as two short years.
    const qsizetype r = repeticoes(i);
    bool ok;
    if (f[i] == u'y' && r >= 4) {
      // The year is written as two pairs: 2024 gives 20 and then 24.
      ok = dois(ano / 100) && dois(ano % 100);
      i += 4;
    } else if (f[i] == u'y' && r >= 2) {
      ok = dois(ano % 100);
      i += 2;
    } else if (f[i] == u'M' && r == 2) {
      ok = dois(mes);
      i += 2;
    } else if (f[i] == u'd' && r == 2) {
      ok = dois(dia);
      i += 2;
    } else {
      // Separators, time letters and single d or M end up here, and the caller lets Qt write the
      // whole mask.
      return false;
    }
    if (!ok) return false;
  }
  // Here the mask was understood but does not fit the field. Qt would write the same number of
  // digits, so this is a layout error and not a reason to return false.
  if (n != Largura)
    ErroLayout(fNome.toString(), QString::fromUtf8("data \"%1\" não ocupa %2 posições").arg(Formato).arg(Largura));
  std::copy(buffer, buffer + n, Saida);
  return true;
}

// The field is taken before the value is looked at, so the record moves on in the same way
// whichever branch fills it.
void TMontagem::Data(int De, int Ate, QStringView Formato, const QDateTime& Valor, const QDate& ZeroAntesDe) {
  QChar* saida = Campo(De, Ate);
  const int w = Ate - De + 1;
  // A missing date and one before the limit both become zeros; without a valid limit, just the
  // missing date does.
  if (!Valor.isValid() || (ZeroAntesDe.isValid() && Valor.date() < ZeroAntesDe))
    Preencher(saida, w, u'0');
  else if (!EscreverData(saida, w, Valor.date(), Formato))
    EscreverComQt(saida, De, Ate, Formato, Valor);
}

void TMontagem::Data(int De, int Ate, QStringView Formato, const QDate& Valor) {
  QChar* saida = Campo(De, Ate);
  const int w = Ate - De + 1;
  if (!Valor.isValid())
    Preencher(saida, w, u'0');
  else if (!EscreverData(saida, w, Valor, Formato))
    // The day at midnight, as UTC: no time-zone lookup for a date alone.
    EscreverComQt(saida, De, Ate, Formato, QDateTime(Valor, QTime(0, 0), Qt::UTC));
}

// Another mask (a time): Qt writes it.
void TMontagem::EscreverComQt(QChar* Saida, int De, int Ate, QStringView Formato, const QDateTime& Valor) {
  // The text is measured, not the mask, since with some masks the width depends on the value.
  const QString texto = Valor.toString(Formato.toString());
  if (texto.size() != Ate - De + 1)
    ErroLayout(fNome.toString(), QString::fromUtf8("data \"%1\" não ocupa as posições %2-%3").arg(Formato).arg(De).arg(Ate));
  std::copy(texto.begin(), texto.end(), Saida);
}

// Room is made once for the whole text and then shrunk to what was kept: "12.345-6" takes 8
// characters and ends with the 6 of "123456". The range test keeps to ASCII digits, where
// QChar::isDigit would also accept those of other scripts.
TSoDigitos::TSoDigitos(QStringView Texto) {
  fDigitos.resize(Texto.size());
  QChar* saida = fDigitos.data();
  for (QChar c : Texto)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) *saida++ = c;
  fDigitos.resize(saida - fDigitos.data());
}

// The sizes are summed first so that the text is allocated once. The parts are copied, so they
// need not outlive the constructor.
TJuntos::TJuntos(std::initializer_list<QStringView> Partes) {
  qsizetype tamanho = 0;
  for (QStringView p : Partes) tamanho += p.size();
  fTexto.resize(tamanho);
  QChar* saida = fTexto.data();
  for (QStringView p : Partes) saida = std::copy(p.begin(), p.end(), saida);
}

// m writes into r's buffer, so r is not touched by other code until Fim has confirmed that the
// record is full. The sources run in field order, and an exception from one drops the partial
// record.
QString TRegistro::Montar(const TContexto& Contexto) const {
  QString r;
  TMontagem m(r, fNome, fTamanho);
  for (const TCampo& c : fCampos) {
    switch (c.Preenchimento) {
      case TPreenchimento::Literal:
        m.Literal(c.De, c.Ate, c.Literal);
        break;
      case TPreenchimento::Zeros:
        if (c.Inteiro) m.NI(c.De, c.Ate, c.Inteiro(Contexto));
        else m.N(c.De, c.Ate, c.Texto(Contexto));
        break;
      case TPreenchimento::Brancos:
        m.A(c.De, c.Ate, c.Texto(Contexto));
        break;
      case TPreenchimento::Centavos:
        m.Centavos(c.De, c.Ate, c.Valor(Contexto));
        break;
      case TPreenchimento::Data:
        m.Data(c.De, c.Ate, c.Literal, c.Data(Contexto), c.ZeroAntesDe);
        break;
    }
  }
  m.Fim();
  return r;
}

// Keeps the amount within the ten digits that the bar code gives it: 99,999,999.99 is 9999999999
// cents.
void VerificarTitulo(const TVOZaTitulo& Titulo, bool VerificarCarteira) {
  const Currency valor = Titulo.ValorDocumento();
  if (valor < Currency())
    throw EVOZaBoletoException(QString::fromUtf8("Valor do título negativo: %1.").arg(valor.ToString(2)));
  // Raw counts ten-thousandths, so this is 100,000,000.00, the first amount refused.
  if (valor >= Currency::FromRaw(std::int64_t(100000000) * 10000))
    throw EVOZaBoletoException(QString::fromUtf8("Valor do título %1 acima do limite do boleto (99.999.999,99).")
                                   .arg(valor.ToString(2)));
  const QStringView carteira = QStringView(Titulo.Carteira()).trimmed();
  // A blank carteira passes even when the check is asked for; what is refused is one with
  // something other than digits.
  if (VerificarCarteira && !carteira.isEmpty() &&
      !std::all_of(carteira.begin(), carteira.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
    throw EVOZaBoletoException(QString::fromUtf8("Carteira \"%1\" inválida: informe somente números.").arg(carteira));
}

QString SemAcentos(const QString& Texto) { return RemoverAcentos(TextoCampoFixo(Texto)); }

// Digitos must already be free of punctuation: "12345-678" arrives as 8 digits and passes. The
// message shows the CEP as registered, so that the user can find it. An empty CEP is refused too.
void ConferirCEP(QStringView Digitos, const TVOZaSacado& Sacado) {
  if (Digitos.size() != 8)
    throw EVOZaBoletoException(QString::fromUtf8("Remessa: o CEP \"%1\" do sacado %2 não tem 8 dígitos; corrija o "
                                                 "endereço do sacado e gere a remessa de novo.")
                                   .arg(Sacado.CEP.trimmed(), Sacado.NomeSacado.trimmed()));
}

QString CEPSacado(const TVOZaSacado& Sacado) {
  const TSoDigitos digitos(Sacado.CEP);
  ConferirCEP(digitos, Sacado);
  // Copied into a QString because the view points into digitos, which ends with this function.
  return digitos.Vista().toString();
}

// Just checks, changing nothing. Zeros on the left do not count, so "000123" fits 3 positions, and
// a value with no digits or nothing but zeros fits too.
void VerificarLargura(const QString& Nome, const QString& Valor, int Largura) {
  QString d = SomenteNumeros(Valor);
  qsizetype zeros = 0;
  while (zeros < d.size() && d.at(zeros) == QLatin1Char('0')) ++zeros;
  if (d.size() - zeros > Largura)
    throw EVOZaBoletoException(
        QString::fromUtf8("%1 \"%2\" maior que as %3 posições do arquivo.").arg(Nome, Valor.trimmed()).arg(Largura));
}

// Turns ten-thousandths into cents, sending an exact half to the even cent: raw 12350 (1.2350)
// gives 124, and raw 12450 gives 124 as well.
std::int64_t EmCentavos(Currency Valor) {
  const std::int64_t raw = Valor.Raw();
  std::int64_t q = raw / 100;
  const std::int64_t resto = raw % 100;
  const std::int64_t absResto = resto < 0 ? -resto : resto;
  // The division drops the rest towards zero, so the correction follows the sign of the rest:
  // -12350 goes from -123 to -124. The test is "not 0" because an odd negative leaves -1, not 1.
  if (absResto > 50 || (absResto == 50 && (q % 2) != 0)) q += resto < 0 ? -1 : 1;
  return q;
}


// Counts calendar days, not hours: 23:59 to 00:01 of the next day is 1. The result is negative
// when Ate comes first, and a missing date gives 0, the same as two times on one day.
int DiasEntre(const QDateTime& De, const QDateTime& Ate) {
  if (!De.isValid() || !Ate.isValid()) return 0;
  return static_cast<int>(De.date().daysTo(Ate.date()));
}

std::int64_t InteiroDef(const QString& Texto, std::int64_t Padrao) {
  // Up to 18 plain digits (the common case) are read here; anything else as Qt reads it.
  if (Texto.size() <= 18 && !Texto.isEmpty() &&
      std::all_of(Texto.begin(), Texto.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
    // Eighteen digits stay below the 64-bit limit of about 9.2 * 10^18, so the sum needs no
    // overflow test.
    std::int64_t v = 0;
    for (QChar c : Texto) v = v * 10 + (c.unicode() - u'0');
    return v;
  }
  bool ok = false;
  // Qt also takes a sign and outer blanks. Empty text, text with letters and numbers too large
  // give Padrao.
  const qlonglong v = Texto.trimmed().toLongLong(&ok);
  return ok ? v : Padrao;
}

// Upper-cases the whole finished record, literals included, and takes it by value so that the
// caller's copy does not change.
void Adicionar400(QStringList& ARemessa, QString Registro) {
  MaiusculasCampoFixoNoTexto(Registro);
  ARemessa.append(std::move(Registro));
}

void MaiusculasAZ(QString& Texto) {
  for (QChar& ch : Texto)
    if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 32);
}

// Unlike Adicionar400, this touches just the 26 plain letters, so an accented small letter goes
// out as it was.
void Adicionar400AZ(QStringList& ARemessa, QString Registro) {
  MaiusculasAZ(Registro);
  ARemessa.append(std::move(Registro));
}

// Finds the title by address, not by content, so a copy of it is not found. Palpite is the place
// where the caller expects it and saves the search when titles are taken in order. A title outside
// the list gives 0, the same answer as the first one.
int IndiceTitulo(const TVOZaTitulo& Titulo, int Palpite) {
  TListadeBoletos& lista = Titulo.VOZaBoleto()->ListadeBoletos();
  if (Palpite >= 0 && Palpite < lista.Count() && lista[Palpite] == &Titulo) return Palpite;
  for (int i = 0; i < lista.Count(); ++i)
    if (lista[i] == &Titulo) return i;
  return 0;
}

// There is no default case, so a compiler can warn when the enum gains a value; the return at the
// end serves a value outside those listed.
QString CodigoEmissao240(TVOZaResponEmissao Responsavel) {
  switch (Responsavel) {
    case tbCliEmite: return QStringLiteral("22");
    case tbBancoEmite: return QStringLiteral("11");
    case tbBancoReemite: return QStringLiteral("41");
    case tbBancoNaoReemite: return QStringLiteral("52");
    case tbBancoPreEmite: return QStringLiteral("31");
  }
  return QStringLiteral("22");
}

// The line break goes between records, so the last one has none after it.
QString JuntarRegistros(const QStringList& Registros) { return Registros.join(QStringLiteral("\r\n")); }

// Sets every input again before Calcular, because Modulo may still hold those of an earlier
// calculation. Returns the same object so that the caller can read the result in the same
// expression.
TVOZaCalcDigito& CalcularModulo(TVOZaCalcDigito& Modulo, const QString& Documento, int MultiplicadorInicial,
                                int MultiplicadorFinal, TVOZaCalcDigFormula Formula, int MultiplicadorAtual) {
  Modulo.SetMultiplicadorInicial(MultiplicadorInicial);
  Modulo.SetMultiplicadorFinal(MultiplicadorFinal);
  Modulo.SetMultiplicadorAtual(MultiplicadorAtual);
  Modulo.SetFormulaDigito(Formula);
  Modulo.SetDocumento(Documento);
  Modulo.Calcular();
  return Modulo;
}

// Digits and weights pair up from the left: "123" with "731" gives 7 + 6 + 3 = 16. Spare weights
// are ignored, but a digit without a weight is refused, as is a character that is not a digit. An
// empty Documento gives 0.
int SomaPonderada(const QString& Documento, const QString& Pesos) {
  int soma = 0;
  for (qsizetype i = 0; i < Documento.size(); ++i) {
    const QChar ch = Documento.at(i);
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9') || i >= Pesos.size())
      throw EVOZaBoletoException(
          QString::fromUtf8("\"%1\" não é um número válido para o dígito verificador.").arg(Documento));
    soma += ch.digitValue() * Pesos.at(i).digitValue();
  }
  return soma;
}

// Gives two check digits, the second depending on the first. For "12" the first sum is 2*2 + 1*1 =
// 5, so D1 is 5; the second is 5*2 + 2*3 + 1*4 = 20, which leaves 9 over 11, so D2 is 2 and the
// result is "52".
QString DigitosASBACE(const QString& Chave) {
  for (QChar ch : Chave)
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
      throw EVOZaBoletoException(QString::fromUtf8("\"%1\" não é uma chave ASBACE: informe somente números.").arg(Chave));
  int soma = 0, peso = 2;
  for (qsizetype i = Chave.size() - 1; i >= 0; --i) {
    int p = Chave.at(i).digitValue() * peso;
    // Subtracting 9 adds the two digits of the product: 7 * 2 = 14 counts as 1 + 4 = 5.
    soma += p > 9 ? p - 9 : p;
    peso = peso == 2 ? 1 : 2;
  }
  int d1 = soma % 10 == 0 ? 0 : 10 - soma % 10;
  for (;;) {
    // D1 carries weight 2, the key's digits 3, 4, ... 7, 2, ...
    int soma11 = d1 * 2;
    peso = 3;
    for (qsizetype i = Chave.size() - 1; i >= 0; --i) {
      soma11 += Chave.at(i).digitValue() * peso;
      peso = peso == 7 ? 2 : peso + 1;
    }
    const int r = soma11 % 11;
    // A rest of 1 would make D2 equal 10, which is not one digit, so D1 is raised and the sum made
    // again. For "70", D1 = 3 gives 34 and rest 1; D1 = 4 gives 36 and rest 3, so the result is
    // "48".
    if (r == 1) {
      // The new D1 moves the rest from 1 to 3, or to 5 when 9 turns into 0, so the loop runs twice
      // at most.
      d1 = d1 == 9 ? 0 : d1 + 1;
      continue;
    }
    return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
  }
}

// VerificarTitulo comes first because the amount has just ten digits below. The context is filled
// by hand, with the boleto taken from the title and not from the bank.
QString MontarCodigoBarrasFebraban(TVOZaBancoClass& Banco, const TVOZaTitulo& Titulo, const TRegistro& CampoLivre,
                                   bool VerificarCarteira) {
  VerificarTitulo(Titulo, VerificarCarteira);
  TContexto ctx;
  ctx.Banco = &Banco;
  ctx.Boleto = Titulo.VOZaBoleto();
  ctx.Titulo = &Titulo;
  const QString semDigito = NumeroComZeros(Banco.Numero(), 3) + QLatin1Char('9') +
                            Banco.CalcularFatorVencimento(Titulo.Vencimento()) +
                            NumeroComZeros(EmCentavos(Titulo.ValorDocumento()), 10) + CampoLivre.Montar(ctx);
  // The check digit is worked out over the number without it and then inserted as the fifth
  // character, after the bank number and the "9".
  return semDigito.left(4) + Banco.CalcularDigitoCodigoBarras(semDigito) + semDigito.mid(4);
}

// ---- Reading ----

namespace {
// What completes a stripped line: no character a bank's file holds.
constexpr QChar kAlemDoFim(0xFFFF);
}  // namespace

// Marks, not blanks, fill the missing end, so that the numeric readers can tell a cut line from a
// field the bank left blank. A line of 398 characters gets two marks to reach 400. An empty line
// stays empty, so that the length check can refuse it.
QString CompletarLinhaAparada(const QString& Linha, int Tamanho) {
  if (Linha.isEmpty() || Linha.size() >= Tamanho) return Linha;
  return Linha + QString(Tamanho - Linha.size(), kAlemDoFim);
}

// What completes a line stands after all of it: a slice reaches past the
// end of the line as written when its last character is that.
QString TLinhaRetorno::Texto(int De, int Ate) const {
  // A text field that runs past the end of the written line comes back with blanks and no error.
  // Numeric readers must call ExigirCampo first, since after this step the cut no longer shows.
  if (De < 1 || Ate > fLinha.size()) Invalido(De, Ate);
  QString t = fLinha.mid(De - 1, Ate - De + 1);
  if (fLinha.at(Ate - 1) == kAlemDoFim) t.replace(kAlemDoFim, QLatin1Char(' '));
  return t;
}

void TLinhaRetorno::ExigirCampo(int De, int Ate) const {
  if (De < 1 || Ate > fLinha.size()) Invalido(De, Ate);
  if (fLinha.at(Ate - 1) != kAlemDoFim) return;
  // The marks stand at the end, so the 0-based index of the first one is also the 1-based last
  // position written: with 398 characters it is 398.
  const qsizetype fim = fLinha.indexOf(kAlemDoFim);
  throw EVOZaRetornoCortado(QString::fromUtf8("a linha %1 termina na posição %2, antes do fim do campo numérico %3-%4 "
                                              "(um campo numérico nunca vem em branco: a linha foi cortada).")
                                .arg(fNumero)
                                .arg(fim)
                                .arg(De)
                                .arg(Ate));
}

// Serves lines with or without the filling marks; the size test comes first so that at() stays in
// range. Posicao starts at 1.
bool TLinhaRetorno::AlemDoFim(int Posicao) const {
  return Posicao > fLinha.size() || fLinha.at(Posicao - 1) == kAlemDoFim;
}

// Also called when the range itself lies outside the line: mid returns what exists, so the message
// can still be made.
void TLinhaRetorno::Invalido(int De, int Ate) const {
  throw EVOZaBoletoException(QString::fromUtf8("Linha %1, posições %2-%3 inválidas: \"%4\"")
                                 .arg(fNumero)
                                 .arg(De)
                                 .arg(Ate)
                                 .arg(fLinha.mid(De - 1, Ate - De + 1)));
}

// A blank field counts as zero, but just on a line that reaches its end, hence ExigirCampo first.
// The limit of 18 digits keeps toLongLong from overflowing.
std::int64_t TLinhaRetorno::Inteiro(int De, int Ate) const {
  ExigirCampo(De, Ate);
  const QString t = Aparado(De, Ate);
  if (t.isEmpty()) return 0;
  if (!SoNumeros(t) || t.size() > 18) Invalido(De, Ate);
  return t.toLongLong();
}

// The field holds cents with no decimal point: "0000000012345" is 12345 cents, raw 1234500, or
// 123.45.
Currency TLinhaRetorno::Valor(int De, int Ate) const { return Currency::FromRaw(Inteiro(De, Ate) * 100); }

QDateTime TLinhaRetorno::Data(int De, int Ate) const {
  ExigirCampo(De, Ate);
  const QString t = Texto(De, Ate);
  // Blank or odd text is not an error: the invalid date returned makes LerCampos leave the title's
  // date as it is.
  if (!SoNumeros(t) || (t.size() != 6 && t.size() != 8)) return QDateTime();
  // Slashes go in after the day and the month, so "010224" becomes "01/02/24"; an 8-digit field
  // keeps its four-digit year.
  const QString comBarras = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
  return TextoParaDataHoraDef(comBarras, QDateTime(), QStringLiteral("DD/MM/YYYY"));
}

QString MensagemCNPJRetorno(const QString& CNPJCPF) {
  return QString::fromUtf8("CNPJ\\CPF: %1 do arquivo não corresponde aos dados do Cedente!").arg(CNPJCPF);
}

QString MensagemContaRetorno(const QString& Agencia, const QString& Conta) {
  return QString::fromUtf8("Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!")
      .arg(Agencia, Conta);
}

namespace {

// The caller must set the setter that belongs to Conversor, because LerCampos calls it without
// testing.
TCampoLeitura Fatia(int De, int Ate, TConversor Conversor) {
  TCampoLeitura c;
  c.De = De;
  c.Ate = Ate;
  c.Conversor = Conversor;
  return c;
}

}  // namespace

TCampoLeitura LerTexto(int De, int Ate, std::function<void(TVOZaTitulo&, const QString&)> Setter) {
  TCampoLeitura c = Fatia(De, Ate, TConversor::Texto);
  c.Texto = std::move(Setter);
  return c;
}

TCampoLeitura LerAparado(int De, int Ate, std::function<void(TVOZaTitulo&, const QString&)> Setter) {
  TCampoLeitura c = Fatia(De, Ate, TConversor::Aparado);
  c.Texto = std::move(Setter);
  return c;
}

TCampoLeitura LerValor(int De, int Ate, std::function<void(TVOZaTitulo&, Currency)> Setter) {
  TCampoLeitura c = Fatia(De, Ate, TConversor::Valor);
  c.Valor = std::move(Setter);
  return c;
}

// The setter gets the text, not a number, so zeros on the left survive. It is not called when the
// field holds something other than digits and outer blanks.
TCampoLeitura LerNumero(int De, int Ate, std::function<void(TVOZaTitulo&, const QString&)> Setter) {
  TCampoLeitura c = Fatia(De, Ate, TConversor::Numero);
  c.Texto = std::move(Setter);
  return c;
}

TCampoLeitura LerData(int De, int Ate, std::function<void(TVOZaTitulo&, const QDateTime&)> Setter) {
  TCampoLeitura c = Fatia(De, Ate, TConversor::Data);
  c.Data = std::move(Setter);
  return c;
}

// Fields are read in table order, so when two of them set the same member the later one wins. An
// exception leaves the title with the fields already read.
void LerCampos(const std::vector<TCampoLeitura>& Campos, const TLinhaRetorno& Linha, TVOZaTitulo& Titulo) {
  for (const TCampoLeitura& c : Campos) {
    switch (c.Conversor) {
      case TConversor::Texto:
        c.Texto(Titulo, Linha.Texto(c.De, c.Ate));
        break;
      case TConversor::Aparado:
        c.Texto(Titulo, Linha.Aparado(c.De, c.Ate));
        break;
      case TConversor::Numero: {
        // Texto would turn the missing end of a cut line into blanks, and a shortened number would
        // then look like a good one.
        Linha.ExigirCampo(c.De, c.Ate);
        const QString t = Linha.Texto(c.De, c.Ate);
        // The test ignores outer blanks, but the setter gets the slice untouched. A blank field is
        // passed on too, and so may clear what the title had.
        if (t.trimmed().isEmpty() || SoNumeros(t.trimmed())) c.Texto(Titulo, t);
        break;
      }
      case TConversor::Valor:
        c.Valor(Titulo, Linha.Valor(c.De, c.Ate));
        break;
      case TConversor::Data: {
        const QDateTime d = Linha.Data(c.De, c.Ate);
        if (d.isValid()) c.Data(Titulo, d);
        break;
      }
    }
  }
}

TCampoLeitura LerValorPago(int De, int Ate) {
  return LerValor(De, Ate, [](TVOZaTitulo& t, Currency v) {
    t.ValorRecebido = v;
    t.ValorPago = v;
  });
}

namespace {
// The common amounts of a 400-position return. Positions 254-266 are left to the caller, because
// the two tables below differ just in which members that amount fills.
std::vector<TCampoLeitura> Valores400(TCampoLeitura Recebido) {
  return {LerValor(215, 227, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
          LerValor(228, 240, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
          LerValor(241, 253, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
          std::move(Recebido),
          LerValor(267, 279, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
          LerValor(280, 292, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; })};
}
}  // namespace

// Built on the first call, which C++ makes thread-safe for a local static, and kept until the
// program ends, so callers may hold the reference.
const std::vector<TCampoLeitura>& Valores400Febraban() {
  static const std::vector<TCampoLeitura> campos =
      Valores400(LerValor(254, 266, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }));
  return campos;
}

const std::vector<TCampoLeitura>& Valores400FebrabanPago() {
  static const std::vector<TCampoLeitura> campos = Valores400(LerValorPago(254, 266));
  return campos;
}

// Segment U of the 240-position return. Positions 78-92 are passed over: unlike a TRegistro, a
// reading table may have gaps.
const std::vector<TCampoLeitura>& SegmentoUFebraban() {
  static const std::vector<TCampoLeitura> campos = {
      LerValor(18, 32, [](TVOZaTitulo& t, Currency v) { t.ValorMoraJuros = v; }),
      LerValor(33, 47, [](TVOZaTitulo& t, Currency v) { t.ValorDesconto = v; }),
      LerValor(48, 62, [](TVOZaTitulo& t, Currency v) { t.ValorAbatimento = v; }),
      LerValor(63, 77, [](TVOZaTitulo& t, Currency v) { t.ValorIOF = v; }),
      LerValor(93, 107, [](TVOZaTitulo& t, Currency v) { t.ValorRecebido = v; }),
      LerValor(108, 122, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerValor(123, 137, [](TVOZaTitulo& t, Currency v) { t.ValorOutrosCreditos = v; }),
      LerData(138, 145, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(146, 153, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

// The two lists run in parallel, the same index holding a code and its description, so they must
// grow together.
void AdicionarMotivo(TVOZaTitulo& Titulo, const QString& Codigo, const QString& Descricao) {
  Titulo.MotivoRejeicaoComando.append(Codigo);
  Titulo.DescricaoMotivoRejeicaoComando.append(Descricao);
}

void ConferirCNPJRetorno(TVOZaBancoClass& Banco, const QString& DoArquivo) {
  const QString documento = SomenteNumeros(DoArquivo);
  // A document with no digits or nothing but zeros identifies nobody, so it is refused here before
  // the bank class compares anything.
  if (documento.isEmpty() || InteiroDef(documento) == 0) throw EVOZaBoletoException(MensagemCNPJRetorno(documento));
  Banco.ValidarDadosRetorno(QString(), QString(), documento);
}

void ConferirContaRetorno(TVOZaBancoClass& Banco, const QString& Agencia, const QString& Conta, bool PorCodigo) {
  // Compared as numbers: a header writes the agency in four or five
  // positions and the account with or without the zeros on its left.
  const TVOZaCedente& ced = Banco.VOZaBoleto()->Cedente();
  const QString nossaAgencia = SomenteNumeros(ced.Agencia());
  const QString nossaConta = SomenteNumeros(PorCodigo ? ced.CodigoCedente : ced.Conta());
  // Both sides must be readable numbers before they are compared, since InteiroDef gives a default
  // for text it cannot read and two such values would look equal. "00123" and "123" agree.
  const bool confere = SoNumeros(Agencia) && SoNumeros(Conta) && !nossaAgencia.isEmpty() && !nossaConta.isEmpty() &&
                       InteiroDef(Agencia) == InteiroDef(nossaAgencia) && InteiroDef(Conta) == InteiroDef(nossaConta);
  if (!confere) throw EVOZaBoletoException(MensagemContaRetorno(Agencia, Conta));
}

// De is where the agency starts: it takes five positions, one is passed over, and the account
// takes the next twelve. With De = 18 that is 18-22 and 24-35.
void ConferirConta240(const TVOZaCedente& Cedente, const TLinhaRetorno& Linha, int De) {
  const QString agencia = Linha.Aparado(De, De + 4), conta = Linha.Aparado(De + 6, De + 17);
  // What cannot be read becomes -1. Our own numbers are tested for that first, so two unreadable
  // values do not pass as a match.
  const auto numero = [](const QString& s) { return SoNumeros(s) ? InteiroDef(s, -1) : std::int64_t(-1); };
  const std::int64_t nossaAgencia = numero(SomenteNumeros(Cedente.Agencia()));
  const std::int64_t nossaConta = numero(SomenteNumeros(Cedente.Conta()));
  if (nossaAgencia < 0 || nossaConta < 0 || numero(agencia) != nossaAgencia || numero(conta) != nossaConta)
    throw EVOZaBoletoException(MensagemContaRetorno(agencia, conta));
}

// Compares the account of each detail line that EhDetalhe accepts and stops at the first that
// differs. AgenciaDe = 0 says that the lines carry no agency, and then just the account is
// compared.
void ConferirContasDetalhes(const QStringList& Linhas, const std::function<bool(const TLinhaRetorno&)>& EhDetalhe,
                            int AgenciaDe, int AgenciaAte, int ContaDe, int ContaAte, const QString& NossaAgencia,
                            const QString& NossaConta) {
  const auto numero = [](const QString& s) { return SoNumeros(s) ? InteiroDef(s, -1) : std::int64_t(-1); };
  const bool semAgencia = AgenciaDe == 0;
  // Without an agency the value is 0 and not -1, so that it passes the test for a readable number
  // below.
  const std::int64_t agencia = semAgencia ? 0 : numero(SomenteNumeros(NossaAgencia));
  const std::int64_t conta = numero(SomenteNumeros(NossaConta));
  PercorrerDetalhes(Linhas, [&](const TLinhaRetorno& l) {
    if (!EhDetalhe(l)) return;
    const QString ag = semAgencia ? QString() : l.Aparado(AgenciaDe, AgenciaAte);
    const QString ct = l.Aparado(ContaDe, ContaAte);
    const bool confere =
        agencia >= 0 && conta >= 0 && (semAgencia || numero(ag) == agencia) && numero(ct) == conta;
    // The throw goes through ConferirNaLinha so that the message gains the line number.
    if (!confere) ConferirNaLinha(l, [&] { throw EVOZaBoletoException(MensagemContaRetorno(ag, ct)); });
  });
}

void ConferirContasInformadas(const QStringList& Linhas, const std::function<bool(const TLinhaRetorno&)>& EhDetalhe,
                              int AgenciaDe, int AgenciaAte, int ContaDe, int ContaAte, const QString& NossaAgencia,
                              const QString& NossaConta, bool AgenciaInformada) {
  // A blank or all-zero field names no account, so its line is passed over. Text with letters does
  // name something, and so goes on to fail the comparison.
  const auto nomeia = [](const QString& t) { return !t.isEmpty() && !(SoNumeros(t) && InteiroDef(t, -1) == 0); };
  const auto informada = [&](const TLinhaRetorno& l) { return EhDetalhe(l) && nomeia(l.Aparado(ContaDe, ContaAte)); };
  if (!AgenciaInformada) {
    ConferirContasDetalhes(Linhas, informada, AgenciaDe, AgenciaAte, ContaDe, ContaAte, NossaAgencia, NossaConta);
    return;
  }
  // Two passes: lines that give an agency are compared by both numbers, the others by account
  // alone. The line reported may therefore not be the first wrong one in the file.
  const auto comAgencia = [&](const TLinhaRetorno& l) { return nomeia(l.Aparado(AgenciaDe, AgenciaAte)); };
  ConferirContasDetalhes(
      Linhas, [&](const TLinhaRetorno& l) { return informada(l) && comAgencia(l); }, AgenciaDe, AgenciaAte, ContaDe,
      ContaAte, NossaAgencia, NossaConta);
  ConferirContasDetalhes(
      Linhas, [&](const TLinhaRetorno& l) { return informada(l) && !comAgencia(l); }, 0, 0, ContaDe, ContaAte,
      NossaAgencia, NossaConta);
}

void ConferirNaLinha(const TLinhaRetorno& Linha, const std::function<void()>& Conferir) {
  try {
    Conferir();
  } catch (const EVOZaRetornoCortado&) {
    throw;  // names its line and is told as a file cut short
  } catch (const EVOZaBoletoException& e) {
    throw EVOZaBoletoException(QString::fromUtf8("Linha %1: %2 Nenhum título do arquivo foi lido.")
                                   .arg(Linha.Numero())
                                   .arg(e.Message()));
  }
}

// In this layout the record kind is the first character of the line; an empty line has none and is
// passed over.
void ConferirContasDetalhes400(const QStringList& Linhas, QChar Registro, int AgenciaDe, int AgenciaAte, int ContaDe,
                               int ContaAte, const QString& NossaAgencia, const QString& NossaConta) {
  ConferirContasDetalhes(
      Linhas, [Registro](const TLinhaRetorno& l) { return l.Linha().startsWith(Registro); }, AgenciaDe, AgenciaAte,
      ContaDe, ContaAte, NossaAgencia, NossaConta);
}

void ConferirContasSegmentosT(const QStringList& Linhas, const TVOZaCedente& Cedente) {
  ConferirContasDetalhes(
      Linhas,
      [](const TLinhaRetorno& l) { return l.Texto(8, 8) == QLatin1String("3") && l.Texto(14, 14) == QLatin1String("T"); },
      18, 22, 24, 35, Cedente.Agencia(), Cedente.Conta());
}

// Compares the details with the file's own header rather than with the Cedente. Both account
// slices are 13 positions wide, 24-36 and 59-71, one more than ConferirContasSegmentosT reads, so
// the two sides stay comparable.
void ConferirSegmentosTComCabecalho(const QStringList& Linhas) {
  const TLinhaRetorno cabecalho(Linhas.value(0), 1);
  ConferirContasDetalhes(
      Linhas,
      [](const TLinhaRetorno& l) { return l.Texto(8, 8) == QLatin1String("3") && l.Texto(14, 14) == QLatin1String("T"); },
      18, 22, 24, 36, cabecalho.Aparado(53, 57), cabecalho.Aparado(59, 71));
}

// The first line sets the length for the rest. A line whose blanks at the end were stripped is
// refused here unless CompletarLinhaAparada has completed it. An empty list passes.
void VerificarComprimentos(const QStringList& Linhas) {
  if (Linhas.isEmpty()) return;
  const int tamanho = static_cast<int>(Linhas.first().size());
  for (int i = 1; i < Linhas.size(); ++i)
    if (Linhas[i].size() != tamanho) TLinhaRetorno(Linhas[i], i + 1).Invalido(1, tamanho);
}

void VerificarTipos240(const QStringList& Linhas) {
  for (int i = 1; i < Linhas.size(); ++i) {
    const TLinhaRetorno l(Linhas[i], i + 1);
    if (Linhas[i].isEmpty()) continue;  // an empty line is refused by its length
    const auto cortada = [&](const char* Oque) {
      // On a completed line the first mark shows where it ended; on one left as read, its size
      // does.
      const qsizetype marca = Linhas[i].indexOf(kAlemDoFim);
      const qsizetype fim = marca < 0 ? Linhas[i].size() : marca;
      throw EVOZaRetornoCortado(QString::fromUtf8("a linha %1 termina na posição %2, antes %3: a linha foi cortada.")
                                    .arg(l.Numero())
                                    .arg(fim)
                                    .arg(QString::fromUtf8(Oque)));
    };
    // A line cut before position 8 would otherwise read as a blank kind and slip past the tests
    // for kind "3", losing a title without notice. It also makes at(7) below valid.
    if (l.AlemDoFim(8)) cortada("do tipo do registro (posição 8)");
    if (l.Linha().at(7) == QLatin1Char('3') && l.AlemDoFim(14))
      cortada("da letra do segmento (posição 14) do registro de detalhe");
  }
}

TVOZaTitulo* TSegmentoT::SegmentoU(const TLinhaRetorno& Linha) {
  if (!fTitulo) return nullptr;
  if (fComU || Linha.Numero() != fLinha + 1)
    throw EVOZaRetornoCortado(QString::fromUtf8("a linha %1 é um segmento U sem o seu segmento T (o último segmento T "
                                                "lido, o da linha %2, é de outro título: o segmento T deste foi perdido "
                                                "ou não pôde ser lido).")
                                  .arg(Linha.Numero())
                                  .arg(fLinhaT));
  fComU = true;
  fLinha = Linha.Numero();
  return fTitulo;
}

// Finds a file cut short or missing lines by comparing the counts written in its trailers with the
// lines present. It throws at the first disagreement.
void VerificarArquivoCompleto(const QStringList& Linhas, bool Cnab240, bool Numerados, const QString& NomeArquivo,
                              bool LoteSoDetalhes) {
  const auto recusar = [&](int linha, const QString& motivo) {
    throw EVOZaBoletoException(QString::fromUtf8("O arquivo de retorno %1 está incompleto: linha %2, %3 Nenhum título "
                                                 "do arquivo foi lido.")
                                   .arg(NomeArquivo)
                                   .arg(linha)
                                   .arg(motivo));
  };
  const int total = static_cast<int>(Linhas.size());
  // Must come first: it also guards Linhas.last(), which needs a list that is not empty.
  if (total < 2) recusar(total, QString::fromUtf8("o arquivo não tem registros de títulos nem registro final (trailer)."));
  const TLinhaRetorno ultima(Linhas.last(), total);
  // A count the bank left blank or zero is not compared.
  const auto contagem = [](const TLinhaRetorno& l, int de, int ate) {
    // Text that is not a number also gives 0, and so is not compared either.
    const QString t = l.Aparado(de, ate);
    return !t.isEmpty() && SoNumeros(t) ? static_cast<int>(t.toLongLong()) : 0;
  };
  if (!Cnab240) {
    if (!ultima.Linha().startsWith(QLatin1Char('9')))
      recusar(total, QString::fromUtf8("a última, não é o registro final (trailer) do arquivo."));
    // When records are numbered, the trailer's own number is the number of lines in the file.
    const int sequencia = Numerados ? contagem(ultima, 395, 400) : 0;
    if (sequencia > 0 && sequencia != total)
      recusar(total, QString::fromUtf8("o registro final tem o número %1 e o arquivo tem %2 registros.").arg(sequencia).arg(total));
    return;
  }
  if (ultima.Texto(8, 8) != QLatin1String("9"))
    recusar(total, QString::fromUtf8("a última, não é o registro final (trailer) do arquivo."));
  // Each batch trailer (record kind "5") counts the records of its batch,
  // from its header (kind "1") to itself.
  int lotes = 0, inicioLote = 1, loteSoDetalhes = 0;
  // The file's header and trailer are left out, as they belong to no batch.
  for (int i = 1; i < total - 1; ++i) {
    const TLinhaRetorno l(Linhas[i], i + 1);
    const QString tipo = l.Texto(8, 8);
    if (tipo == QLatin1String("1")) inicioLote = i;
    if (tipo != QLatin1String("5")) continue;
    ++lotes;
    // With the header at index 1, four details and the trailer at index 6, doLote is 6; a bank
    // that counts just the details writes 4.
    const int contados = contagem(l, 18, 23), doLote = i - inicioLote + 1;
    if (contados <= 0 || contados == doLote) continue;
    if (LoteSoDetalhes) {
      // The bank's other count: the batch's details alone.
      if (contados == doLote - 2) {
        // Accepted for now and settled after the loop, as this match can mislead: a batch that
        // counted 6 in all and gained two lines has 8, and 8 - 2 is 6 again. The first such line
        // is kept for the message.
        if (loteSoDetalhes == 0) loteSoDetalhes = i + 1;
        continue;
      }
      recusar(i + 1, QString::fromUtf8("o registro final do lote conta %1 registros e o lote tem %2 (%3 de detalhe).")
                         .arg(contados)
                         .arg(doLote)
                         .arg(doLote - 2));
    }
    recusar(i + 1, QString::fromUtf8("o registro final do lote conta %1 registros e o lote tem %2.").arg(contados).arg(doLote));
  }
  const int lotesContados = contagem(ultima, 18, 23), registros = contagem(ultima, 24, 29);
  if (registros > 0 && registros != total)
    recusar(total, QString::fromUtf8("o registro final conta %1 registros e o arquivo tem %2.").arg(registros).arg(total));
  // A batch counted by its details alone is whole only when the file's
  // total says so: a batch of the other count with two lines added would
  // agree with it.
  if (loteSoDetalhes > 0 && registros <= 0)
    recusar(total, QString::fromUtf8("o registro final não conta os registros do arquivo, e o lote da linha %1 conta só "
                                     "os seus detalhes: não há como saber se o arquivo está inteiro.")
                       .arg(loteSoDetalhes));
  if (lotesContados > 0 && lotesContados != lotes)
    recusar(total, QString::fromUtf8("o registro final conta %1 lotes e o arquivo tem %2.").arg(lotesContados).arg(lotes));
}

// The first and last lines are taken as header and trailer, so a list of fewer than three calls
// nothing. The line number passed on starts at 1, as messages show it.
void PercorrerDetalhes(const QStringList& Linhas, const std::function<void(const TLinhaRetorno&)>& Fazer) {
  for (int i = 1; i < Linhas.size() - 1; ++i) Fazer(TLinhaRetorno(Linhas[i], i + 1));
}

// ---- Code tables ----

TTabelaOcorrencias::TTabelaOcorrencias(std::vector<TOcorrencia> C240, std::vector<TOcorrencia> C400,
                                       std::vector<TOcorrencia> Comum, TVOZaTipoOcorrencia TipoPadrao,
                                       int CodigoPadrao)
    : fC240(std::move(C240)),
      fC400(std::move(C400)),
      fComum(std::move(Comum)),
      fTipoPadrao(TipoPadrao),
      fCodigoPadrao(CodigoPadrao) {}

// The layout's own table is searched before the common one, so its meaning wins for a code listed
// in both. An unknown code gives the default kind.
TVOZaTipoOcorrencia TTabelaOcorrencias::Tipo(TVOZaLayoutRemessa Layout, int Codigo) const {
  for (const auto* tabela : {&DoLayout(Layout), &fComum})
    for (const TOcorrencia& o : *tabela)
      if (o.Codigo == Codigo) return o.Tipo;
  return fTipoPadrao;
}

// The first row with the kind decides the code, written with two digits: 6 gives "06".
QString TTabelaOcorrencias::Codigo(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const {
  for (const auto* tabela : {&DoLayout(Layout), &fComum})
    for (const TOcorrencia& o : *tabela)
      if (o.Tipo == Tipo) return NumeroComZeros(o.Codigo, 2);
  return NumeroComZeros(fCodigoPadrao, 2);
}

QString TTabelaOcorrencias::Descricao(TVOZaLayoutRemessa Layout, TVOZaTipoOcorrencia Tipo) const {
  // A kind no table lists (an unknown code read from a return) is not
  // described as the default code's occurrence.
  bool listado = false;
  for (const auto* tabela : {&DoLayout(Layout), &fComum})
    for (const TOcorrencia& o : *tabela) listado = listado || o.Tipo == Tipo;
  if (!listado) return QString::fromUtf8("Ocorrência desconhecida");
  // The description is looked up by the code, not by the kind, so when rows share a code the text
  // of the first one is returned.
  const int codigo = static_cast<int>(InteiroDef(Codigo(Layout, Tipo)));
  for (const auto* tabela : {&DoLayout(Layout), &fComum})
    for (const TOcorrencia& o : *tabela)
      if (o.Codigo == codigo) return QString::fromUtf8(o.Descricao);
  return QString();
}

namespace {

// NumeroComZeros(n, 2), the codes 0 to 99 made once.
QString CodigoDoisDigitos(int n) {
  // Made once and then shared: a QString copy just raises a reference count, so writing many
  // records does not format the same code again.
  static const std::vector<QString> codigos = [] {
    std::vector<QString> v;
    for (int i = 0; i < 100; ++i) v.push_back(NumeroComZeros(i, 2));
    return v;
  }();
  return n >= 0 && n < 100 ? codigos[size_t(n)] : NumeroComZeros(n, 2);
}

}  // namespace

QString TTabelaRemessa::Codigo(TVOZaTipoOcorrencia Tipo) const { return CodigoDoisDigitos(Numero(Tipo)); }

// The first row with the kind wins; a kind that is not listed gives the default code, with no sign
// that it was missing.
int TTabelaRemessa::Numero(TVOZaTipoOcorrencia Tipo) const {
  for (const TCodigoRemessa& l : fLinhas)
    if (l.Tipo == Tipo) return l.Codigo;
  return fCodigoPadrao;
}

// When several kinds share a code, the first row decides, so turning a kind into a code and back
// may give another kind.
TVOZaTipoOcorrencia TTabelaRemessa::Tipo(int Codigo) const {
  for (const TCodigoRemessa& l : fLinhas)
    if (l.Codigo == Codigo) return l.Tipo;
  return fTipoPadrao;
}

TTabelaTextos::TTabelaTextos(const std::vector<std::pair<const char*, const char*>>& Linhas, bool IgnorarCaixa,
                             QString Padrao, bool VazioSeNaoListado)
    : fIgnorarCaixa(IgnorarCaixa), fPadrao(std::move(Padrao)), fVazioSeNaoListado(VazioSeNaoListado) {
  fLinhas.reserve(Linhas.size());
  // The UTF-8 literals are converted once here, so that a lookup compares QStrings and converts
  // nothing.
  for (const auto& [texto, codigo] : Linhas) fLinhas.emplace_back(QString::fromUtf8(texto), QString::fromUtf8(codigo));
}

QString TTabelaTextos::Codigo(const QString& Texto) const {
  // The texts of a table differ even without regard to case, so the text
  // written as listed (the common case) is looked for first.
  for (const auto& [texto, codigo] : fLinhas)
    if (Texto == texto) return codigo;
  // The size test throws out most rows cheaply before the slower comparison that ignores case.
  if (fIgnorarCaixa)
    for (const auto& [texto, codigo] : fLinhas)
      if (Texto.size() == texto.size() && Texto.compare(texto, Qt::CaseInsensitive) == 0) return codigo;
  if (fVazioSeNaoListado) return QString();
  // With no default set, the text itself is returned, so a caller may give the code directly
  // instead of a listed text.
  return fPadrao.isEmpty() ? Texto : fPadrao;
}

// Just the first group of the kind is searched. fVazioSeNaoListado counts when that group exists
// but lacks the code; a kind with no group still gets the general text, such as "07 - Outros
// Motivos".
QString TTabelaMotivos::Descricao(TVOZaTipoOcorrencia Tipo, int Codigo) const {
  for (const TGrupoMotivos& g : fGrupos) {
    if (g.Tipo != Tipo) continue;
    for (const TMotivo& m : g.Motivos)
      if (m.Codigo == Codigo) return QString::fromUtf8(m.Descricao);
    if (fVazioSeNaoListado) return QString();
    break;
  }
  return NumeroComZeros(Codigo, 2) + QStringLiteral(" - Outros Motivos");
}

// Tells a code that is not listed from a listed one, which the text of Descricao above cannot do.
// The output is left untouched when the result is false.
bool TTabelaMotivos::Listado(TVOZaTipoOcorrencia Tipo, int Codigo, QString& Descricao) const {
  for (const TGrupoMotivos& g : fGrupos) {
    if (g.Tipo != Tipo) continue;
    for (const TMotivo& m : g.Motivos)
      if (m.Codigo == Codigo) {
        Descricao = QString::fromUtf8(m.Descricao);
        return true;
      }
    return false;
  }
  return false;
}

// For codes with letters. They are compared as exact text, with regard to case and blanks, so the
// caller must pass the code already trimmed.
bool TTabelaMotivos::ListadoLetra(TVOZaTipoOcorrencia Tipo, const QString& Codigo, QString& Descricao) const {
  for (const TGrupoLetras& g : fLetras) {
    if (g.Tipo != Tipo) continue;
    for (const TMotivoLetra& m : g.Motivos)
      if (Codigo == QLatin1String(m.Codigo)) {
        Descricao = QString::fromUtf8(m.Descricao);
        return true;
      }
    return false;
  }
  return false;
}

}  // namespace VOZaCNAB
