/*
 * Gives the service screens their shared row colouring, lookup and input dialogs, combo lists and
 * item tax arithmetic. The dialogs and the clock are reached through functions that return a
 * reference to a static std::function, so assigning to that reference changes the behaviour for
 * the whole process until it is assigned again. Combos carry their code inside the item text:
 * Preencher finds the item by code and Codigo reads the code back. For a service item
 * CalcularBases must run before the ISS, PIS and COFINS functions, because each of those
 * multiplies a base it left in the same struct.
 */
#include "documents/forms/UServicosComum.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtGui/QFont>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace TelasServicos {

// A column the query lacks, or a row out of range, gives an empty string, so callers can compare
// without checking first. Trimming and upper-casing make a stored " e" match "E".
QString TModeloServicos::Valor(int linha, const char* campo) const {
  TQuery* q = DataSet();
  const TField* f = q ? q->FindField(QString::fromLatin1(campo)) : nullptr;
  if (!f || linha < 0 || linha >= rowCount()) return {};
  return q->ValorNaLinha(linha, f->Index()).toString().trimmed().toUpper();
}

// An invalid colour means that the row has none of its own; data() tests for that and falls back
// to the base model.
QColor TModeloServicos::CorDaLinha(int linha) const {
  const QString st = Valor(linha, "statusRps");
  if (st == QLatin1String("E")) return QColor(Qt::blue);
  if (st == QLatin1String("R")) return QColor(Qt::darkGreen);
  return {};
}

bool TModeloServicos::Riscada(int linha) const { return Valor(linha, "cancelado") == QLatin1String("S"); }

QVariant TModeloServicos::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::ForegroundRole && role != Qt::FontRole)) return TQueryModel::data(index, role);
  if (role == Qt::ForegroundRole) {
    const QColor c = CorDaLinha(index.row());
    return c.isValid() ? QVariant(c) : TQueryModel::data(index, role);
  }
  if (!Riscada(index.row())) return TQueryModel::data(index, role);
  // Only the strike-out is set on this fresh font. Qt's standard delegate resolves it against the
  // view's font, so family and size still come from the grid.
  QFont f;
  f.setStrikeOut(true);
  return f;
}

// The button is created before the layout is looked at. Without a parent that has a box layout it
// is returned unplaced, and the editor stays where it was.
QPushButton* BotaoAoLado(QWidget* editor, const QString& nome) {
  QWidget* caixa = editor->parentWidget();
  auto* botao = new QPushButton(QStringLiteral(". . ."), caixa);
  botao->setObjectName(nome);
  botao->setFixedWidth(36);
  auto* v = caixa ? qobject_cast<QBoxLayout*>(caixa->layout()) : nullptr;
  if (!v) return botao;
  // The position has to be read before removeWidget, since afterwards indexOf finds nothing. An
  // editor that was not in the layout gives -1, and the new row then goes to the end.
  const int i = v->indexOf(editor);
  v->removeWidget(editor);
  auto* linha = new QHBoxLayout;
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(2);
  v->insertLayout(i < 0 ? v->count() : i, linha);
  linha->addWidget(editor, 1);
  linha->addWidget(botao);
  return botao;
}

std::function<int(TlstAuxiliar&)>& MostrarLista() {
  static std::function<int(TlstAuxiliar&)> f = [](TlstAuxiliar& l) { return l.exec(); };
  return f;
}

bool Escolher(QWidget* pai, QSqlDatabase conexao, const QString& titulo, const QStringList& sql, QVariantMap& linha) {
  TlstAuxiliar lst(pai, conexao, true);
  lst.setWindowTitle(titulo);
  lst.zrqAuxiliar->SetSQL(sql);
  lst.Open();
  // Accepting an empty list counts as no choice. On this path `linha` is left untouched.
  if (MostrarLista()(lst) != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return false;
  for (int i = 0; i < lst.zrqAuxiliar->FieldCount(); ++i) {
    const TField& f = lst.zrqAuxiliar->Fields(i);
    // The map is not cleared first: keys already there survive unless a column has the same title,
    // and of two columns with one title the later wins.
    linha.insert(f.FieldName, f.Value());
  }
  return true;
}

std::function<bool(QWidget*, const QString&, const QString&, QString&)>& PedirTexto() {
  static std::function<bool(QWidget*, const QString&, const QString&, QString&)> f =
      [](QWidget* pai, const QString& titulo, const QString& prompt, QString& valor) {
        bool ok = false;
        const QString r = QInputDialog::getText(pai, titulo, prompt, QLineEdit::Normal, valor, &ok);
        // `valor` is also the text first shown in the box, and it keeps that text when the
        // operator cancels.
        if (ok) valor = r;
        return ok;
      };
  return f;
}

std::function<QDate()>& Relogio() {
  static std::function<QDate()> r;
  return r;
}

// The hook is tested first because calling an empty std::function throws std::bad_function_call.
QDate Hoje() { return Relogio() ? Relogio()() : QDate::currentDate(); }

TDadosRelatorio Dados(QSqlDatabase conexao, const QString& sql, const QVariantList& valores) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, sql, valores);
  TDadosRelatorio dados;
  // The column names come from the executed statement and not from its rows, so a result without
  // rows still carries its columns.
  const QSqlRecord r = q.record();
  for (int i = 0; i < r.count(); ++i) dados.Colunas << r.fieldName(i);
  while (q.next()) {
    QVariantList linha;
    for (int i = 0; i < r.count(); ++i) linha << q.value(i);
    dados.Adicionar(linha);
  }
  return dados;
}

const QStringList& SimNao() {
  static const QStringList l{QStringLiteral("[S] Sim"), QString::fromUtf8("[N] Não")};
  return l;
}

QStringList Especies(const QString& codCidade) {
  const QString eletronica = QString::fromUtf8("[50] Para Nota Fiscal de Serviço Eletrônica");
  QStringList l;
  if (codCidade == QLatin1String("2111300"))
    l = QStringList{QString::fromUtf8("[1] Nota Fiscal de Serviços - Série U"),
                    QString::fromUtf8("[2] Nota Fiscal de Mercadoria e Serviços/Padrão - Série E"),
                    QString::fromUtf8("[3] Nota Fiscal de Mercadoria e Serviços/Eletrônica - Série H"),
                    QString::fromUtf8("[4] Nota Fiscal de Serviços - Fatura de Propaganda e Publicidade - Série P"),
                    QString::fromUtf8("[5] Nota Fiscal de Serviço Regime Especial - Série G"),
                    QString::fromUtf8("[6] Nota Fiscal de Serviço Avulsa - Série V")};
  else if (codCidade == QLatin1String("2211001"))
    l = QStringList{QString::fromUtf8("[1] Nota Fiscal Série A"), QString::fromUtf8("[2] Nota Fiscal Série A-1"),
                    QString::fromUtf8("[3] Nota Fiscal Série Única")};
  else if (codCidade == QLatin1String("2304400"))
    l = QStringList{QString::fromUtf8("[1] Nota Fiscal de Serviços – Avulsa"),
                    QString::fromUtf8("[2] Nota Fiscal de Serviços - Série \"A\""),
                    QString::fromUtf8("[3] Nota Fiscal de Serviços Não-Tributados - Série \"B\""),
                    QString::fromUtf8("[4] Nota Fiscal de Serviços – Simples"),
                    QString::fromUtf8("[5] Nota Fiscal - Boleto de Serviços"),
                    QString::fromUtf8("[6] Nota Fiscal - Fatura de Obras e Serviços Contratados")};
  else if (codCidade == QLatin1String("2704302"))
    l = QStringList{QString::fromUtf8("[1] Nota Fiscal de Serviço"),
                    QString::fromUtf8("[2] Nota Fiscal Simplificada de Serviço"),
                    QString::fromUtf8("[3] Nota Fiscal de Serviço Avulsa"),
                    QString::fromUtf8("[4] Nota Fiscal de Serviço Modelo Especial")};
  else
    l = QStringList{QStringLiteral("[] Sem Valor")};
  // Appended after the branches, so code 50 is always the last item but at no fixed index: 6 for
  // city 2304400, 1 for a city without its own list.
  l << eletronica;
  return l;
}

// The codes have gaps, so an index is not a code: index 4 is "[07]" and index 7 is "[49]".
// Inserting an item shifts the default positions that callers pass to Preencher.
const QStringList& CstSaida() {
  static const QStringList l = [] {
    QStringList r;
    for (const char* t :
         {"[01] Operação Tributável (base de cálculo = valor da operação alíquota normal (cumulativo/não cumulativo))",
          "[02] Operação Tributável (base de cálculo = valor da operação (alíquota diferenciada))",
          "[04] Operação Tributável (tributação monofásica (alíquota zero))",
          "[06] Operação Tributável (alíquota zero)", "[07] Operação Isenta da Contribuição",
          "[08] Operação Sem Incidência da Contribuição", "[09] Operação com Suspensão da Contribuição",
          "[49] Outras Operações de Saída", "[99] Outras Operações"})
      r << QString::fromUtf8(t);
    return r;
  }();
  return l;
}

// Long descriptions are split into adjacent literals that the language joins; a comma put between
// two halves would make an extra item without a code.
const QStringList& CstEntrada() {
  static const QStringList l = [] {
    QStringList r;
    for (const char* t : {
             "[50] Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno",
             "[51] Operação com Direito a Crédito – Vinculada Exclusivamente a Receita Não Tributada no Mercado Interno",
             "[52] Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação",
             "[53] Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno",
             "[54] Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação",
             "[55] Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no Mercado Interno e de "
             "Exportação",
             "[56] Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno, "
             "e de Exportação",
             "[60] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado "
             "Interno",
             "[61] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no "
             "Mercado Interno",
             "[62] Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação",
             "[63] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no "
             "Mercado Interno",
             "[64] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de "
             "Exportação",
             "[65] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e "
             "de Exportação",
             "[66] Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no "
             "Mercado Interno, e de Exportação",
             "[67] Crédito Presumido - Outras Operações", "[70] Operação de Aquisição sem Direito a Crédito",
             "[71] Operação de Aquisição com Isenção", "[72] Operação de Aquisição com Suspensão",
             "[73] Operação de Aquisição a Alíquota Zero", "[74] Operação de Aquisição sem Incidência da Contribuição",
             "[75] Operação de Aquisição por Substituição Tributária", "[98] Outras Operações de Entrada",
             "[99] Outras Operações"})
      r << QString::fromUtf8(t);
    return r;
  }();
  return l;
}

void Preencher(QComboBox* combo, const QStringList& itens, const QString& codigo, int padrao) {
  // Signals stay blocked until the function returns, so that clearing and refilling the combo does
  // not run its change handlers as if the operator had chosen something.
  const QSignalBlocker b(combo);
  combo->clear();
  combo->addItems(itens);
  combo->setCurrentIndex(IndiceDoCodigo(itens, codigo.trimmed(), padrao, false));
}

QString Codigo(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? QString() : CodigoEntreColchetes(combo->currentText());
}

namespace {
// n / d rounded half away from zero.
Currency ServicoDividir(__int128 n, __int128 d) {
  // The sign is set aside because integer division truncates toward zero; adding half the divisor
  // to the magnitude then rounds both signs alike. With n = -5000 and d = 10000, (5000 + 5000) /
  // 10000 is 1, and the result is -1.
  const bool negativo = (n < 0) != (d < 0);
  if (n < 0) n = -n;
  if (d < 0) d = -d;
  __int128 q = (n + d / 2) / d;
  if (negativo) q = -q;
  // The range is checked while the quotient is still 128 bits wide; after the narrowing an
  // overflow could no longer be seen.
  if (q > INT64_MAX || q < INT64_MIN) throw ECurrencyOverflow(QStringLiteral("Valor fora do intervalo."));
  return Currency::FromRaw(std::int64_t(q));
}
}  // namespace

// Each raw count carries the scale once, so their product carries it twice and one division takes
// it back. 19.99 x 0.333 is 199900 x 3330 / 10000 = 66566.7, rounded to 66567, or 6.6567.
Currency Produto(Currency a, Currency b) {
  return ServicoDividir(__int128(a.Raw()) * b.Raw(), Currency::Scale);
}

// Scale and the hundred are divided out together, so there is a single rounding: 0.9999 at 2.5 is
// 9999 x 25000 / 1000000 = 249.975, rounded to 250, or 0.025.
Currency Percentual(Currency base, Currency percentual) {
  return ServicoDividir(__int128(base.Raw()) * percentual.Raw(), __int128(Currency::Scale) * 100);
}

// Run it again after a change of price, quantity, deduction or unconditional discount. With 10 x
// 3, deductions 2 and discount 1, the subtotal is 30 and the ISS base 27.
void CalcularBases(TValoresItem& v) {
  v.vSubTotal = Produto(v.valUn, v.qtde);
  v.bcPIS = v.bcCOFINS = v.vSubTotal;
  v.bcISS = v.vSubTotal - v.deducoes - v.descIncondicional;
}
// Needs only a current bcISS, so a new rate can be applied without working out the bases again.
void CalcularISS(TValoresItem& v) { v.vISS = Percentual(v.bcISS, v.aliquotaISS); }
void CalcularPIS(TValoresItem& v) { v.vPIS = Percentual(v.bcPIS, v.pPIS); }
void CalcularCOFINS(TValoresItem& v) { v.vCOFINS = Percentual(v.bcCOFINS, v.pCOFINS); }

}  // namespace TelasServicos
