// The paper-roll image of the fiscal printer component: a readable copy of
// what the printer prints, built from the operations' arguments in HTML or
// in plain text of a fixed width, after the layout held as INI text.

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDateTime>

namespace {

// Opens a one-row table that kFimTabelaBobina closes. In plain text BobinaEscreve knows a table by
// the "<tr>" in the same line, so the two halves and the cells between them must stay in one line.
const QString kTabelaBobina = QStringLiteral("<table width=100%><tr>");
const QString kFimTabelaBobina = QStringLiteral("</tr></table>");

// Joins the values of LIN000, LIN001 and so on, each ended by CR LF. The first absent number ends
// the section, so a gap hides the lines after it: with LIN000, LIN001 and LIN003 only two are
// read. A section without lines gives an empty text, which BobinaEscreve skips.
QString LerSecaoBobina(const TIniMemoria& Ini, const QString& Secao) {
  QString r;
  for (int n = 0;; ++n) {
    const QString v = Ini.LerTexto(Secao, QStringLiteral("LIN") + QString::number(n).rightJustified(3, QLatin1Char('0')),
                                   QStringLiteral("*FIM*"));
    if (v == QLatin1String("*FIM*")) break;
    r += v + kCRLF;
  }
  return r;
}

// Every tag removed: a "<" with a ">" after it opens a tag up to that ">".
QString SemTags(const QString& Linha) {
  QString r;
  int i = 0;
  while (i < Linha.size()) {
    if (Linha.at(i) == QLatin1Char('<')) {
      const int f = int(Linha.indexOf(QLatin1Char('>'), i + 1));
      // With no ">" further on, the "<" is plain text and is copied, so "2 < 3" stays whole.
      if (f >= 0) {
        i = f + 1;
        continue;
      }
    }
    r += Linha.at(i++);
  }
  return r;
}

// The first place of a tag (ASCII, any case): only the "<" are visited.
int AchaMarcaBobina(const QString& Texto, QLatin1StringView Marca) {
  const QStringView t(Texto);
  for (qsizetype i = t.indexOf(QLatin1Char('<')); i >= 0; i = t.indexOf(QLatin1Char('<'), i + 1))
    if (t.sliced(i).startsWith(Marca, Qt::CaseInsensitive)) return int(i);
  return -1;
}

// One line of the HTML image appended: "<br>" unless it ends a block, every
// pair of blanks and a leading blank as &nbsp;.
void LinhaBobinaHTML(QString& Saida, QStringView Linha) {
  // The line's last nine characters are looked up inside this joined text, so the order of the
  // endings matters: a row ending in "</tr></table>" gives "></table>", found only because
  // "</right>" stands before "</table>". An empty line matches as well and adds nothing.
  static const QString kFinaisSemQuebra = QStringLiteral("</center></left></right></table><br><hr>");
  const bool quebra = !kFinaisSemQuebra.contains(Linha.right(9).toString().toLower());
  qsizetype i = 0;
  const qsizetype n = Linha.size();
  // HTML drops a leading blank and folds runs of blanks. Only a single leading blank is handled
  // here; two or more fall to the loop below. "a  b" becomes "a&nbsp;&nbsp;b", while a lone blank
  // between words stays as it is.
  if (n > 0 && Linha.at(0) == QLatin1Char(' ') && !(n > 1 && Linha.at(1) == QLatin1Char(' '))) {
    Saida += QLatin1String("&nbsp;");
    i = 1;
  }
  while (i < n) {
    const qsizetype par = Linha.indexOf(QLatin1String("  "), i);
    if (par < 0) {
      Saida += Linha.sliced(i);
      break;
    }
    Saida += Linha.sliced(i, par - i);
    Saida += QLatin1String("&nbsp;&nbsp;");
    i = par + 2;
  }
  // "<br>" holds no blank: added after the blanks, the text is the same.
  if (quebra) Saida += QLatin1String("<br>");
}

}  // namespace

// Each value of the format uses the current one as its default, so an absent key keeps what was
// set before. The header, footer and item header texts are replaced on each call and become empty
// when their section is absent.
void TVURaDORComponente::MemoLeParams() {
  TIniMemoria ini;
  ini.SetLinhas(fsMemoParams);
  fsMemoColunas = ini.LerInteiro(QStringLiteral("Formato"), QStringLiteral("Colunas"), fsMemoColunas);
  fsMemoHTML = ini.LerBooleano(QStringLiteral("Formato"), QStringLiteral("HTML"), fsMemoHTML);
  fsMemoHTMLTitleSise = ini.LerInteiro(QStringLiteral("Formato"), QStringLiteral("HTML_Title_Size"), fsMemoHTMLTitleSise);
  fsMemoHTMLFont = ini.LerTexto(QStringLiteral("Formato"), QStringLiteral("HTML_Font"), fsMemoHTMLFont);
  fsMemoMascItens = ini.LerTexto(QStringLiteral("Cabecalho_Item"), QStringLiteral("MascaraItem"), fsMemoMascItens);
  fsMemoCabecalho = LerSecaoBobina(ini, QStringLiteral("Cabecalho"));
  fsMemoRodape = LerSecaoBobina(ini, QStringLiteral("Rodape"));
  fsMemoCabItens = LerSecaoBobina(ini, QStringLiteral("Cabecalho_Item"));
}

// The layout is read first because the header is written with the width, font and HTML choice it
// sets.
void TVURaDORComponente::BobinaIniciaDocumento() {
  MemoLeParams();
  BobinaEscreve(fsMemoCabecalho);
  fsMemoItens = 0;
  fsSubTotalPagto = 0;
  fsTotalPago = 0;
}

// The "<center>" also matters in plain text, where BobinaEscreve centres the line by it; the
// heading size shows only in HTML.
void TVURaDORComponente::BobinaTitulo(const QString& Texto) {
  const QString n = QString::number(fsMemoHTMLTitleSise);
  BobinaEscreve(QStringLiteral("<h") + n + QStringLiteral("><center>") + Texto + QStringLiteral("</center></h") + n +
                QStringLiteral(">"));
}

// fsSubTotalPagto must already include the discount (negative) or surcharge, so the value before
// it is worked back. With 95.00 and -5.00 the lines show SUBTOTAL 100.00, Desconto -5.00 and TOTAL
// 95.00; with 0 only TOTAL is written.
void TVURaDORComponente::BobinaSubtotal(double DescontoAcrescimo) {
  fsMemoOperacao = QStringLiteral("subtotalizanaofiscal");
  const QString mascara = QStringLiteral("#,###,##0.00");
  if (DescontoAcrescimo != 0) {
    BobinaEscreve(kTabelaBobina + QStringLiteral("<td align=left><b>SUBTOTAL   R$</b></td><td align=right>") +
                  FormatarValorBR(fsSubTotalPagto - DescontoAcrescimo, mascara) + QStringLiteral("</td>") +
                  kFimTabelaBobina);
    BobinaEscreve(kTabelaBobina + QStringLiteral("<td align=left><b>") +
                  (DescontoAcrescimo >= 0 ? QStringLiteral("Acrescimo") : QStringLiteral("Desconto ")) +
                  QStringLiteral("  R$</b></td>") + QStringLiteral("<td align=right>") +
                  FormatarValorBR(DescontoAcrescimo, mascara) + QStringLiteral("</td>") + kFimTabelaBobina);
  }
  BobinaTitulo(kTabelaBobina + QStringLiteral("<td align=left>TOTAL  R$</td><td align=right>") +
               FormatarValorBR(fsSubTotalPagto, mascara) + QStringLiteral("</td>") + kFimTabelaBobina);
  // From here the counter counts payments, which BobinaPagamento needs to tell one from several.
  fsMemoItens = 0;
}

void TVURaDORComponente::BobinaPagamento(const QString& Descricao, const QByteArray& Observacao, double Valor) {
  fsMemoOperacao = QStringLiteral("efetuapagamento");
  ++fsMemoItens;
  const QString mascara = QStringLiteral("#,###,##0.00");
  BobinaEscreve(kTabelaBobina + QStringLiteral("<td align=left><b>") + Descricao + QStringLiteral("</b></td>") +
                QStringLiteral("<td align=right>") + FormatarValorBR(Valor, mascara) + QStringLiteral("</td>") +
                kFimTabelaBobina);
  if (!Observacao.trimmed().isEmpty()) BobinaEscreve(AnsiParaTexto(FormatarLinhas(Observacao, fsMemoColunas, 2)));
  if (fsSubTotalPagto <= fsTotalPago) {
    if (fsMemoItens > 1)
      BobinaEscreve(kTabelaBobina + QStringLiteral("<td align=left><b>S O M A  R$</b></td><td align=right>") +
                    FormatarValorBR(fsTotalPago, mascara) + QStringLiteral("</td>") + kFimTabelaBobina);
    if (fsTotalPago > fsSubTotalPagto)
      BobinaTitulo(kTabelaBobina + QStringLiteral("<td align=left>TROCO  R$</td><td align=right>") +
                   FormatarValorBR(ArredondarABNT(fsTotalPago - fsSubTotalPagto, 2), mascara) +
                   QStringLiteral("</td>") + kFimTabelaBobina);
  }
}

// Replaces one pair per turn, searching again from the start. An unknown name gives itself in
// lower case, so "<code>ABC</code>" becomes "abc" and the loop still moves on.
QString TVURaDORComponente::BobinaTraduzCodigos(const QString& Texto) {
  QString r = Texto;
  for (;;) {
    const int ini = AchaMarcaBobina(r, QLatin1String("<code>"));
    if (ini < 0) break;
    const int fim = AchaMarcaBobina(r, QLatin1String("</code>"));
    // A missing closing tag gives -1 and ends the loop here too, as does one standing before its
    // opening tag; the rest of the text then stays untouched.
    if (fim < ini) break;
    const QString nome = r.mid(ini + 6, fim - ini - 6).toLower();
    QString valor;
    if (nome == QLatin1String("data")) valor = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    else if (nome == QLatin1String("hora")) valor = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    else if (nome == QLatin1String("numcupom") || nome == QLatin1String("numcoo")) valor = NumCupom();
    else if (nome == QLatin1String("numserie")) valor = NumSerie();
    else if (nome == QLatin1String("numseriemfd")) valor = NumSerieMFD();
    else if (nome == QLatin1String("numecf")) valor = NumECF();
    else if (nome == QLatin1String("voza")) valor = QStringLiteral("0.9.0a");
    else valor = nome;
    r = r.left(ini) + valor + r.mid(fim + 7);
  }
  return r;
}

// Codes are replaced first, then each line is turned into HTML or plain text, and the whole result
// goes in one piece to MemoBobina and to the event. An empty text reaches neither.
void TVURaDORComponente::BobinaEscreve(const QString& Texto) {
  if (Texto.isEmpty() || !BobinaEmUso()) return;
  // Line breaks as CR LF, LF or a CR LF pair; a CR alone stays in its line.
  QString t = BobinaTraduzCodigos(Texto);
  // The views point into t, so t must not change while they are in use.
  QList<QStringView> linhas;
  {
    const QStringView v(t);
    qsizetype ini = 0;
    for (qsizetype f = v.indexOf(QLatin1Char('\n')); f >= 0; f = v.indexOf(QLatin1Char('\n'), ini)) {
      const qsizetype fimLinha = f > ini && v.at(f - 1) == QLatin1Char('\r') ? f - 1 : f;
      linhas << v.sliced(ini, fimLinha - ini);
      ini = f + 1;
    }
    linhas << v.sliced(ini);
  }
  QString saida;
  const bool fonte = fsMemoHTML && !fsMemoHTMLFont.isEmpty();
  if (fonte) {
    // Only an estimate to save regrowth; the 7 is the length of "</font>".
    saida.reserve(fsMemoHTMLFont.size() + t.size() * 3 + 7);
    saida += fsMemoHTMLFont;
  }
  for (int i = 0; i < linhas.size(); ++i) {
    // A text ending in CR LF has no line after it.
    if (i == linhas.size() - 1 && linhas.at(i).isEmpty() && linhas.size() > 1) break;
    if (fsMemoHTML) {
      LinhaBobinaHTML(saida, linhas.at(i));
      continue;
    }
    QString l = linhas.at(i).toString();
    if (l.trimmed().compare(QLatin1String("<hr>"), Qt::CaseInsensitive) == 0) {
      l = QString(fsMemoColunas, QLatin1Char('-'));
    } else {
      // Breaks are turned and both tags looked for before SemTags, which would remove them all.
      l.replace(QStringLiteral("<br>"), kCRLF, Qt::CaseInsensitive);
      const bool centro = l.contains(QLatin1String("<center>"), Qt::CaseInsensitive);
      const bool tabela = l.contains(QLatin1String("<tr>"), Qt::CaseInsensitive);
      if (tabela) {
        // Cell ends become separators and the last one is dropped: "<td>TOTAL</td><td>9,00</td>"
        // leaves "TOTAL|9,00", whose parts JustificarTexto spreads over the width. A "|" inside a
        // cell's own text would count as a separator too.
        l.replace(QStringLiteral("</td>"), QStringLiteral("|"), Qt::CaseInsensitive);
        const int u = int(l.lastIndexOf(QLatin1Char('|')));
        if (u >= 0) l.remove(u, 1);
      }
      l = SemTags(l);
      if (tabela) l = JustificarTexto(l, fsMemoColunas, QStringLiteral("|"));
      if (centro) l = CompletarCentro(l, fsMemoColunas);
    }
    saida += l + kCRLF;
  }
  if (!fsMemoHTML && saida.endsWith(kCRLF)) saida.chop(2);
  if (fonte) saida += QLatin1String("</font>");
  if (MemoBobina) MemoBobina->AdicionarLinhas(saida);
  if (OnBobinaAdicionaLinhas) OnBobinaAdicionaLinhas(saida, fsMemoOperacao);
}
