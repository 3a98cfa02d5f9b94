/*
 * Turns values into fixed-format text and back: padded fields, "[code] description" lists, check
 * digits, amounts in words, dates typed against a mask, and tables of fiscal and bank codes.
 * ListaCodigoDescricao writes the list items that IndiceDoCodigo, CodigoEntreColchetes and
 * DescricaoDoItem take apart again, so the bracket format has to change in all of them together.
 * Amounts pass from Currency text through RemoverCaracteresEspeciais and then the zero padding.
 * The mask functions first compare lengths and then pick characters by position. Bad input is
 * answered in two ways, by an exception or by an empty or default value, depending on the
 * function.
 */
#include "core/UString.h"

#include "core/uSysErrors.h"
#include "voza/base/Exception.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <array>

namespace {

// A zero or negative count gives nothing, which is why the padding functions return a text already
// wider than the field whole, without cutting it. The count is of copies, not characters: a
// two-character filler adds twice the missing width.
QString Copias(const QString& preenchimento, int vezes) {
  return vezes > 0 ? preenchimento.repeated(vezes) : QString();
}

// The value of a digit character; EConvertError for anything else.
int Digito(QChar c) {
  // Only the ASCII digits pass, as the subtraction below is valid for them alone; other Unicode
  // digits raise too.
  if (c < QLatin1Char('0') || c > QLatin1Char('9'))
    throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
  return c.unicode() - '0';
}

// The integer of a text piece, 0 when it is not a number (blanks around allowed).
int InteiroOuZero(const QString& texto) {
  // A number too large for int also fails here and becomes 0, so callers cannot tell a typed "0"
  // from an unreadable piece.
  bool ok = false;
  const int v = texto.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

// --- Padding and cutting

QString PreencherEsquerda(const QString& texto, const QString& preenchimento, int tamanho) {
  return Copias(preenchimento, tamanho - int(texto.size())) + texto;
}

QString PreencherDireita(const QString& texto, const QString& preenchimento, int tamanho) {
  return texto + Copias(preenchimento, tamanho - int(texto.size()));
}

QString Centralizar(const QString& texto, const QString& preenchimento, int largura, bool ambosLados) {
  // The division drops an odd remainder: "abc" in a width of 8 has a gap of 5, gets 2 fillers on
  // each side and comes out 7 long. A gap of 1 gives 0, and the text is returned unchanged.
  const int esquerda = (largura - int(texto.size())) / 2;
  if (esquerda <= 0) return texto;
  const QString fill = Copias(preenchimento, esquerda);
  return ambosLados ? fill + texto + fill : fill + texto;
}

// The guard is needed because QString::left and QString::right return the whole text for a
// negative count.
QString Esquerda(const QString& texto, int n) { return n <= 0 ? QString() : texto.left(n); }

QString Direita(const QString& texto, int n) { return n <= 0 ? QString() : texto.right(n); }

// Gives the last n pieces of a Windows path: "C:\a\b\c.txt" with n = 2 gives "b\c.txt". Zero, or
// more than there are, gives all the pieces without the drive; a negative n gives an empty text.
QString FinalDoCaminho(const QString& caminho, int n) {
  QString path = caminho;
  // Repeated until no pair is left, because one pass only halves a run: four backslashes become
  // two, then one.
  const QString duplo = QStringLiteral("\\\\");
  while (path.contains(duplo)) path.replace(duplo, QStringLiteral("\\"));
  // A closing backslash would otherwise become an empty last piece and use up one of the n.
  if (path.endsWith(QLatin1Char('\\'))) path.chop(1);
  QStringList partes;
  DividirTexto(QLatin1Char('\\'), path, partes);
  // The drive ("C:") is not a folder; without a drive, the empty piece before a
  // leading "\\" is dropped the same way.
  const QString drive = path.size() >= 2 && path.at(1) == QLatin1Char(':') ? path.left(2) : QString();
  // Must come before n is compared with the size, so that the drive is not counted as a piece.
  if (!partes.isEmpty() && partes.first() == drive) partes.removeFirst();
  if (n == 0 || n > partes.size()) n = int(partes.size());
  if (n < 0) n = 0;
  return partes.mid(partes.size() - n).join(QLatin1Char('\\'));
}

QString NomeMesMaiusculo(int mes) {
  static const char* const nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                                      "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
  return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// --- Lists and items

int DividirTexto(QChar separador, const QString& texto, QStringList& lista) {
  // Splitting an empty text would yield one empty item; here it adds none and the list stays as it
  // was.
  if (texto.isEmpty()) return 0;
  // Every piece between separators, the empty ones too: a text that ends with
  // the separator gives an empty last item.
  lista << texto.split(separador);
  // Counts the whole list, including what it held before the call, since the pieces are appended.
  return int(lista.size());
}

QString JuntarTexto(QChar separador, const QStringList& lista) { return lista.join(separador); }

std::vector<QString> ListaParaArray(const QStringList& lista) {
  return std::vector<QString>(lista.cbegin(), lista.cend());
}

// Runs sql and makes one item per row, as "[12]  Nome", as "Nome [12] " with descricaoPrimeiro, or
// as "[12] " when no description column is named. A failed query or a column missing from the
// result raises.
QStringList ListaCodigoDescricao(QSqlDatabase conexao, const QString& sql, const QString& campoCodigo,
                                 const QString& campoDescricao, const QString& primeiroItem,
                                 bool descricaoPrimeiro) {
  QSqlQuery query(conexao);
  query.setForwardOnly(true);
  if (!query.exec(sql)) throw Exception(query.lastError().text());
  QStringList lista;
  // This item gets no brackets of its own, so unless the caller's text contains them,
  // CodigoEntreColchetes finds no code in it.
  if (!primeiroItem.isEmpty()) lista << QStringLiteral("- ") + primeiroItem;
  const int iCodigo = query.record().indexOf(campoCodigo);
  const int iDescricao = campoDescricao.isEmpty() ? -1 : query.record().indexOf(campoDescricao);
  // Checked before the first row is read, so a wrong column name raises even when the query
  // returns no rows.
  if (iCodigo < 0) throw Exception(QStringLiteral("Campo %1 não encontrado na consulta.").arg(campoCodigo));
  if (!campoDescricao.isEmpty() && iDescricao < 0)
    throw Exception(QStringLiteral("Campo %1 não encontrado na consulta.").arg(campoDescricao));
  while (query.next()) {
    const QString codigo = query.value(iCodigo).toString();
    if (iDescricao < 0) {
      lista << QStringLiteral("[") + codigo + QStringLiteral("] ");
    } else {
      const QString descricao = query.value(iDescricao).toString();
      if (descricaoPrimeiro)
        lista << descricao + QStringLiteral(" [") + codigo + QStringLiteral("] ");
      else
        lista << QStringLiteral("[") + codigo + QStringLiteral("]  ") + descricao;
    }
  }
  return lista;
}

// Gives the index of the first item with that code, or padrao. codigoNoFim must match the
// descricaoPrimeiro the list was built with, since it decides which side of the brackets is cut
// away.
int IndiceDoCodigo(const QStringList& lista, const QString& codigo, int padrao, bool codigoNoFim) {
  // The brackets are part of the comparison, so looking for "1" does not match "[12]".
  const QString procurado = QStringLiteral("[") + codigo + QStringLiteral("]");
  for (qsizetype i = 0; i < lista.size(); ++i) {
    const QString& item = lista[i];
    QString chave;
    if (!codigoNoFim) {
      // Keeps the text up to the first "]": "[12]  Nome" gives "[12]". Without a "]" the key stays
      // empty, which cannot equal procurado.
      const qsizetype fecha = item.indexOf(QLatin1Char(']'));
      if (fecha >= 0) chave = item.left(fecha + 1).trimmed();
    } else {
      // Takes everything from the first "[" on, and the trim removes the blank that closes such
      // items: "Nome [12] " gives "[12]". A "[" inside the description would start the key too
      // early.
      const qsizetype abre = item.indexOf(QLatin1Char('['));
      chave = (abre >= 0 ? item.mid(abre) : item).trimmed();
    }
    if (chave == procurado) return int(i);
  }
  return padrao;
}

QString CodigoEntreColchetes(const QString& texto) {
  const qsizetype fecha = texto.indexOf(QLatin1Char(']'));
  if (fecha < 0) return {};
  // Without a "[" the code starts at the beginning of the text: "12] Nome" gives "12".
  const qsizetype inicio = texto.indexOf(QLatin1Char('[')) + 1;  // 0 without "["
  // Covers a "]" that stands before the "[", where the length below would be negative.
  if (fecha < inicio) return {};
  return texto.mid(inicio, fecha - inicio);
}

// Mode 0 reads the description after the code and mode 1 the one before it, matching the two
// layouts of ListaCodigoDescricao. A text without "]" gives empty in both, as does any other mode.
QString DescricaoDoItem(const QString& texto, int modo) {
  const qsizetype fecha = texto.indexOf(QLatin1Char(']'));
  if (fecha < 0) return {};
  if (modo == 0) return texto.mid(fecha + 1).trimmed();
  if (modo == 1) {
    const qsizetype abre = texto.indexOf(QLatin1Char('['));
    return abre < 0 ? QString() : texto.left(abre).trimmed();
  }
  return {};
}

// --- Characters and words

QString ApenasNumeros(const QString& texto, std::initializer_list<QString> permitidos) {
  // Each string in permitidos is a set of characters, not a sequence to find: "(11) 9-8" with
  // {"-"} gives "119-8". Permitted blanks survive only inside the result, because of the final
  // trim.
  QString out;
  for (QChar c : texto) {
    bool ok = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    for (const QString& p : permitidos) ok = ok || p.contains(c);
    if (ok) out += c;
  }
  return out.trimmed();
}

QString RemoverCaracteresEspeciais(const QString& texto, bool removerEspacos) {
  static const QString especiais = QStringLiteral("¹²³£¢¬§ªº.,-/\\(){}[]");
  // Trimmed before the marks are removed, so a blank uncovered by a removed mark stays unless
  // removerEspacos is set: ". 12" becomes " 12".
  QString out = texto.trimmed();
  for (QChar c : especiais) out.remove(c);
  if (removerEspacos) out.remove(QLatin1Char(' '));
  return out;
}

QString UString::RemoverAcentos(const QString& texto) {
  // The two strings are parallel: the character at position i of the first becomes the one at i of
  // the second. They must keep the same length, and the ten blanks at the end belong to the
  // symbols from "&" on. One character replaces one, so the text keeps its length.
  static const QString comAcento = QStringLiteral("ÁÉÍÓÚáéíóúÀÈÌÒÙàèìòùÂÊÎÔÛâêîôûÃÕãõÜüÇç&ºª§¹²³£¢¬");
  static const QString semAcento = QStringLiteral("AEIOUaeiouAEIOUaeiouAEIOUaeiouAOaoUuCc          ");
  QString out = texto;
  for (qsizetype i = 0; i < comAcento.size(); ++i) out.replace(comAcento[i], semAcento[i]);
  return out;
}

QString EntreCrases(const QString& nome) {
  const QChar crase = QLatin1Char('`');
  // Counted first to reserve the exact size and to copy a name without backticks in one go. A
  // backtick inside the name is doubled, which is how MySQL escapes it: a`b becomes `a``b`, 3 + 1
  // + 2 = 6 characters.
  const qsizetype crases = nome.count(crase);
  QString r;
  r.reserve(nome.size() + crases + 2);
  r += crase;
  if (crases == 0) {
    r += nome;
  } else {
    for (const QChar c : nome) {
      r += c;
      if (c == crase) r += crase;
    }
  }
  r += crase;
  return r;
}

int ContarCaractere(const QString& texto, QChar caractere) { return int(texto.count(caractere)); }

QString GerarTextoAleatorio(int tamanho, int modo) {
  static const QString digitosLetras =
      QStringLiteral("1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  static const QString letras = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  static const QString digitos = QStringLiteral("1234567890");
  // Mode 1 draws letters, mode 2 digits, and other values both. A tamanho of zero or less gives an
  // empty text.
  const QString& fonte = modo == 1 ? letras : modo == 2 ? digitos : digitosLetras;
  // The texts serve as release tokens: drawn from the system's generator, not
  // from a clock-seeded one that two calls in the same tick would repeat.
  QRandomGenerator* gerador = QRandomGenerator::system();
  QString out;
  while (out.size() < tamanho) out += fonte[qsizetype(gerador->bounded(quint32(fonte.size())))];
  return out;
}

QString CodificarURL(const QString& texto) {
  // "%" must stay first: the replacements run in order over the whole text, so a later "%" would
  // also escape the ones just written, turning "%20" into "%2520". Characters outside the table,
  // such as accented letters, pass unchanged.
  static const std::array<std::pair<const char*, const char*>, 21> escapes{{
      {"%", "%25"}, {" ", "%20"}, {"!", "%21"}, {"*", "%2A"}, {"'", "%27"}, {"(", "%28"}, {")", "%29"},
      {";", "%3B"}, {":", "%3A"}, {"@", "%40"}, {"&", "%26"}, {"=", "%3D"}, {"+", "%2B"}, {"$", "%24"},
      {",", "%2C"}, {"/", "%2F"}, {"?", "%3F"}, {"#", "%23"}, {"[", "%5B"}, {"]", "%5D"}, {".", "%2E"},
  }};
  QString out = texto;
  for (const auto& [de, para] : escapes) out.replace(QLatin1String(de), QLatin1String(para));
  return out;
}

QString NomeDoMes(int mes, int caixa) {
  static const std::array<QStringView, 12> meses{u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                                 u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                                 u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
  // Has to precede the lookup, which uses mes - 1 as the index.
  if (mes < 1 || mes > 12) return {};
  const QString nome = meses[std::size_t(mes - 1)].toString();
  if (caixa == 1) return nome.toUpper();
  if (caixa == 2) return nome.toLower();
  return nome;
}

// --- Numbers and amounts

QString DigitoModulo11(const QString& digitos, int pesoMaximo, int /*ignorado*/, const QString& padrao) {
  int soma = 0;
  int peso = 2;
  // Weights run from the last digit to the first, 2, 3 and so on up to pesoMaximo, then from 2
  // again. For "123" with a maximum of 9 the sum is 3*2 + 2*3 + 1*4 = 16.
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    soma += Digito(digitos[i]) * peso;
    if (++peso > pesoMaximo) peso = 2;
  }
  // Ranges from 1 to 11. A sum of 16 leaves 5 and gives "6"; remainders 0 and 1 give 11 and 10,
  // which are not single digits and become padrao, as does an empty text.
  const int r = 11 - soma % 11;
  return r > 9 ? padrao : QString::number(r);
}

QString DigitoEAN13(const QString& digitos) {
  // Only the first twelve characters are read below, so a complete 13-digit code is accepted and
  // its own last digit ignored.
  if (digitos.size() < 12)
    throw EConvertError(QStringLiteral("'%1' não tem os 12 dígitos de um código EAN-13").arg(digitos));
  int pares = 0;
  int impares = 0;
  for (int pos = 1; pos <= 12; ++pos) {
    const int d = Digito(digitos[pos - 1]);
    (pos % 2 == 0 ? pares : impares) += d;
  }
  // For "123456789012" the even positions add up to 22 and the odd ones to 26, so the total is 66
  // + 26 = 92 and the digit is 8.
  const int total = pares * 3 + impares;
  // The outer remainder turns 10 into 0 when the total is a multiple of ten.
  return QString::number((10 - total % 10) % 10);
}

QString ValorSemPontuacao(int decimais, Currency valor) {
  decimais = std::max(decimais, 0);
  // At most four decimals are asked of Currency and the rest are added as zeros: 1.5 with 6
  // decimals gives "1.5000" and then "00", in the end "1500000".
  QString texto = valor.ToString(std::min(decimais, 4));
  if (decimais > 4) texto += QString(decimais - 4, QLatin1Char('0'));
  // Removes the decimal separator, point or comma. A "-" is in the same set, so the result does
  // not carry the sign.
  return RemoverCaracteresEspeciais(texto, false);
}

QString ValorComZeros(int largura, int decimais, double valor) {
  // 12.34 with a width of 10 and 2 decimals becomes "1234" and then "0000001234". Digits beyond
  // the width are kept.
  return PreencherEsquerda(ValorSemPontuacao(decimais, Currency::FromDoubleHalfEven(valor)), QStringLiteral("0"), largura);
}

namespace {

// Three digit characters in words; "000" is "Zero" only with zeroPermitido.
QString GrupoPorExtenso(QStringView grupo, bool zeroPermitido) {
  static const std::array<const char*, 9> unidades{"Um", "Dois", "Tres", "Quatro", "Cinco",
                                                   "Seis", "Sete", "Oito", "Nove"};
  static const std::array<const char*, 9> onzeADezenove{"Onze",      "Doze",      "Treze",
                                                        "Quatorze",  "Quinze",    "Dezesseis",
                                                        "Dezessete", "Dezoito",   "Dezenove"};
  static const std::array<const char*, 9> dezenas{"Dez",      "Vinte",    "Trinta",  "Quarenta", "Cinquenta",
                                                  "Sessenta", "Setenta",  "Oitenta", "Noventa"};
  static const std::array<const char*, 9> centenas{"Cento",      "Duzentos",  "Trezentos",
                                                   "Quatrocentos", "Quinhentos", "Seiscentos",
                                                   "Setecentos", "Oitocentos", "Novecentos"};
  // In the other case "000" falls through to an empty text, by which ValorPorExtenso knows to
  // leave the group out.
  if (grupo == u"000" && zeroPermitido) return QStringLiteral("Zero");
  const int h = grupo[0].digitValue();
  const int t = grupo[1].digitValue();
  const int u = grupo[2].digitValue();
  QString dezena, unidade, centena;
  // 11 to 19 are one word, kept in unidade with dezena empty so that no " e " is put between them.
  // 10 goes through the other branch and takes "Dez" from dezenas.
  if (t == 1 && u != 0) {
    unidade = QString::fromUtf8(onzeADezenove[std::size_t(u - 1)]);
  } else {
    if (t > 0) dezena = QString::fromUtf8(dezenas[std::size_t(t - 1)]);
    if (u > 0) unidade = QString::fromUtf8(unidades[std::size_t(u - 1)]);
  }
  // Exactly 100 is "Cem"; with anything after it the word is "Cento", as in "Cento e Quinze" for
  // "115".
  if (h == 1 && dezena.isEmpty() && unidade.isEmpty())
    centena = QStringLiteral("Cem");
  else if (h > 0)
    centena = QString::fromUtf8(centenas[std::size_t(h - 1)]);
  QString out = centena;
  if (!centena.isEmpty() && (!dezena.isEmpty() || !unidade.isEmpty())) out += QStringLiteral(" e ");
  out += dezena;
  if (!dezena.isEmpty() && !unidade.isEmpty()) out += QStringLiteral(" e ");
  out += unidade;
  return out;
}

}  // namespace

// Writes the absolute value in words. 1234.50 is padded to "000001234.50", read as the groups 000,
// 001, 234 and 050, and with comMoeda gives "Um Mil e Duzentos e Trinta e Quatro Reais e Cinquenta
// Centavos". Without comMoeda the cents are left out.
QString ValorPorExtenso(bool comMoeda, Currency valor) {
  // "000000000.00": nine integer digits, two decimals.
  QString texto = (valor < Currency() ? -valor : valor).ToString(2);
  texto = texto.rightJustified(12, QLatin1Char('0'));
  if (texto.size() > 12) texto = texto.right(12);  // beyond the pattern's range
  const QString milhoes = GrupoPorExtenso(QStringView(texto).mid(0, 3), false);
  const QString milhares = GrupoPorExtenso(QStringView(texto).mid(3, 3), false);
  const QString unidades = GrupoPorExtenso(QStringView(texto).mid(6, 3), false);
  // Position 9 holds the separator, so the cents start at 10; the zero in front makes them the
  // three digits GrupoPorExtenso indexes. Zero is allowed here, so an even amount ends in "Zero
  // Centavos".
  const QString centavos = GrupoPorExtenso(QString(QLatin1Char('0') + texto.mid(10, 2)), true);

  QString out;
  if (!milhoes.isEmpty())
    out += milhoes + (QStringView(texto).mid(0, 3) == u"001" ? QStringLiteral(" Milhão") : QStringLiteral(" Milhões"));
  if (!milhares.isEmpty()) {
    if (!milhoes.isEmpty()) out += QStringLiteral(" e");
    out += QLatin1Char(' ') + milhares + QStringLiteral(" Mil");
  }
  if (!unidades.isEmpty()) {
    if (!milhares.isEmpty()) out += QStringLiteral(" e");
    out += QLatin1Char(' ') + unidades;
  }
  if (comMoeda) {
    // Below one real there is no whole part to name, and 0.50 is just "Cinquenta Centavos".
    if (!milhoes.isEmpty() || !milhares.isEmpty() || !unidades.isEmpty()) out += QStringLiteral(" Reais e");
    out += QLatin1Char(' ') + centavos + (centavos == QLatin1String("Um") ? QStringLiteral(" Centavo")
                                                                          : QStringLiteral(" Centavos"));
  }
  return out.trimmed();
}

int MesesEntreDatas(const QDate& inicio, const QDate& fim) {
  if (fim < inicio) return 0;
  int meses = 12 * (fim.year() - inicio.year()) + (fim.month() - inicio.month()) - 1;
  // A month counts only once its day has passed the starting day: from 10 January, 10 March gives
  // 1 and 11 March gives 2.
  if (inicio.day() < fim.day()) ++meses;
  return meses;
}

// --- Dates and times typed against a mask

namespace {

// Which letters they are depends on the caller: d, m, y for a date and h, n, s for a time.
struct PartesMascara {
  QString a, b, c;  // the characters at the three letters, in order
};

// Takes the characters of texto that stand under each letter of the mask: "05/03/2024" under
// "dd/mm/yyyy" gives "05", "03" and "2024". Positions under other mask characters are skipped.
// texto is indexed by mask position, so ConferirFormato must have run first.
PartesMascara Coletar(const QString& mascara, const QString& texto, QChar la, QChar lb, QChar lc) {
  PartesMascara p;
  const QString m = mascara.toLower();
  for (qsizetype i = 0; i < m.size(); ++i) {
    if (m[i] == la) p.a += texto[i];
    else if (m[i] == lb) p.b += texto[i];
    else if (m[i] == lc) p.c += texto[i];
  }
  return p;
}

void ConferirFormato(const QString& mascara, const QString& texto) {
  // Only the lengths are compared, so the separators typed may differ from the mask's:
  // "05-03-2024" fits "dd/mm/yyyy".
  if (mascara.size() != texto.size()) throw Exception(QStringLiteral("O formato não confere com a string."));
}

// A part of up to two characters: 0 when missing or not a number.
int ParteCurta(const QString& parte, const char* erro) {
  // The length limit applies to a part that reads as a non-zero number; blank or unreadable ones
  // return 0, and the caller picks the default.
  const int v = InteiroOuZero(parte);
  if (v != 0 && parte.size() > 2) throw Exception(QString::fromUtf8(erro));
  return v;
}

}  // namespace

QDate TextoParaData(const QString& mascara, const QString& texto) {
  ConferirFormato(mascara, texto);
  // Only a text made wholly of blanks gives the null date. Otherwise missing parts are filled in:
  // day and month with 1, the year with the current one, so "  /  /2024" is 1 January 2024.
  if (texto.trimmed().isEmpty()) return {};
  const PartesMascara p = Coletar(mascara, texto, QLatin1Char('d'), QLatin1Char('m'), QLatin1Char('y'));
  int dia = ParteCurta(p.a, "O dia deve conter ate 2 dígitos.");
  if (dia == 0) dia = 1;
  int mes = ParteCurta(p.b, "O mês deve conter ate 2 dígitos.");
  if (mes == 0) mes = 1;
  const int anoAtual = QDate::currentDate().year();
  int ano = InteiroOuZero(p.c);
  if (ano == 0) {
    ano = anoAtual;
  } else if (p.c.size() == 2) {
    // Two digits take the century of the current year, with no sliding window: in a year 20xx,
    // "99" is 2099.
    ano = (QString::number(anoAtual).left(2) + p.c).toInt();
  } else if (p.c.size() != 4) {
    throw Exception(QStringLiteral("O ano deve conter 2 ou 4 dígitos."));
  }
  const QDate data(ano, mes, dia);
  // Catches combinations the checks on each part let through, such as 31 February.
  if (!data.isValid()) throw Exception(QStringLiteral("Não é uma data válida."));
  return data;
}

QTime TextoParaHora(const QString& mascara, const QString& texto) {
  ConferirFormato(mascara, texto);
  // A blank text is midnight here, not a null time, and missing parts count as zero.
  if (texto.trimmed().isEmpty()) return QTime(0, 0);
  // Minutes use "n" because "m" is the month, which lets one mask serve both date and time.
  const PartesMascara p = Coletar(mascara, texto, QLatin1Char('h'), QLatin1Char('n'), QLatin1Char('s'));
  const int hora = ParteCurta(p.a, "A hora deve conter ate 2 dígitos.");
  const int minuto = ParteCurta(p.b, "Os minutos devem conter ate 2 dígitos.");
  const int segundo = ParteCurta(p.c, "Os segundos devem conter ate 2 dígitos.");
  const QTime hora_(hora, minuto, segundo);
  if (!hora_.isValid()) throw Exception(QStringLiteral("Não é uma hora válida."));
  return hora_;
}

// Passes the full mask, such as "dd/mm/yyyy hh:nn:ss", to both readers, each of which ignores the
// other's letters. The date is null only for a blank text, and then the result is null too,
// whatever the time.
QDateTime UString::TextoParaDataHora(const QString& mascara, const QString& texto) {
  const QDate data = TextoParaData(mascara, texto);
  const QTime hora = TextoParaHora(mascara, texto);
  if (data.isNull()) return {};
  return QDateTime(data, hora);
}

// --- Fiscal and banking codes

namespace {

bool Em(int codigo, std::initializer_list<int> conjunto) {
  return std::find(conjunto.begin(), conjunto.end(), codigo) != conjunto.end();
}

// Both ends are included.
bool Entre(int codigo, int de, int ate) { return codigo >= de && codigo <= ate; }

}  // namespace

// Tells whether field campo is enabled for codigo: campo picks a row of code sets, and direcao and
// flag pick the set within it. Code 40 in field 0, for example, is enabled on entry with the flag
// off, but not with it on, nor on exit.
bool CampoHabilitadoPorCST(int codigo, int campo, const QString& direcao, bool flag) {
  const bool entrada = direcao == QLatin1String("E");
  // Picks the set of the row: entry with the flag off, entry with it on, or exit.
  auto por = [&](std::initializer_list<int> entradaSem, std::initializer_list<int> entradaCom,
                 std::initializer_list<int> saida) {
    // Anything but exactly "E" counts as exit, where these rows ignore the flag.
    if (!entrada) return Em(codigo, saida);
    return Em(codigo, flag ? entradaCom : entradaSem);
  };
  switch (campo) {
    case 0:
    case 1:
      return por({0, 10, 20, 40, 41, 50, 70, 90, 101, 201, 500, 900}, {0, 10, 20, 70, 90, 900},
                 {0, 10, 20, 70, 900});
    case 2:
    case 3:
      return por({0, 10, 20, 40, 41, 50, 70, 90, 101, 201, 500, 900}, {0, 10, 20, 70, 90, 101, 900},
                 {0, 10, 20, 70, 900});
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
      return por({10, 30, 40, 41, 50, 60, 70, 90, 201, 202, 203, 300, 400, 500, 900},
                 {10, 30, 70, 90, 201, 202, 203, 900}, {10, 30, 70, 201, 202, 203, 900});
    case 9:
      return por({10, 20, 40, 41, 50, 51, 70, 90, 101, 201, 500, 900}, {10, 20, 51, 70, 90},
                 {10, 20, 51, 70, 90});
    case 10:
    case 11:
      return por({0, 10, 20, 40, 41, 50, 51, 70, 90, 101, 201, 500, 900}, {0, 10, 20, 51, 70, 90},
                 {0, 10, 20, 51, 70, 90});
    case 12:
    case 13:
    case 14:
      return por({0, 10, 20, 30, 40, 41, 50, 60, 70, 90, 101, 201, 202, 203, 500, 900},
                 {10, 30, 60, 70, 90, 201, 202, 203, 500, 900}, {10, 30, 60, 70, 90, 201, 202, 203, 500, 900});
    case 15:
    case 16:
    case 17:
      return por({60, 90, 500, 900}, {60, 500}, {60, 90, 500, 900});
    // The flag narrows the accepted codes here: 50 passes either way, but 5 only with the flag
    // off.
    case 18:
    case 19:
    case 20:
      // IPI: the same in both directions.
      return flag ? Em(codigo, {0, 49, 50, 99}) : (Entre(codigo, 0, 5) || Entre(codigo, 49, 55) || codigo == 99);
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 27:
      // From here down neither direction nor flag matters, only the code.
      return Entre(codigo, 1, 2) || Entre(codigo, 49, 56) || Entre(codigo, 60, 67) || Entre(codigo, 70, 75) ||
             codigo == 98 || codigo == 99;
    case 24:
    case 28:
      return Entre(codigo, 2, 9);
    default:
      return false;
  }
}

int TipoCobrancaDoBanco(const QString& numeroBanco, int opcaoLayout) {
  // Compared as a number, so "001" and "1" are the same bank. A text that is not a number reads as
  // 0 and ends in the default.
  switch (InteiroOuZero(numeroBanco)) {
    case 1: return 1;     // cobBancoDoBrasil
    case 4: return 13;    // cobBancoDoNordeste
    case 33: return 2;    // cobSantander
    case 104:             // Caixa: SICOB layout or the registered one
      // A layout option other than 0 or 1 gives 0, the same answer as for an unlisted bank.
      return opcaoLayout == 0 ? 4 : opcaoLayout == 1 ? 3 : 0;
    case 237: return 5;   // cobBradesco
    case 341: return 6;   // cobItau
    case 399: return 12;  // cobHSBC
    case 748: return 8;   // cobSicred
    default: return 0;    // cobNenhum
  }
}
