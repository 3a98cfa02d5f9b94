#include "core/uObjList.h"

#include "core/uClassErrors.h"

#include <QtCore/QDateTime>
#include <QtCore/QMessageLogContext>
#include <QtCore/QSortFilterProxyModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <array>
#include <gtest/gtest.h>

namespace {

enum class TTipoPontucaoItem { Sem, Credito, Debito };
constexpr std::array<QStringView, 3> IdentificadoresEnum(TTipoPontucaoItem) { return {u"Sem", u"Credito", u"Debito"}; }

int gVivos = 0;  // records alive, to see which ones the list frees

struct TItemDto : TDto {
  TItemDto() { ++gVivos; }
  ~TItemDto() override { --gVivos; }
  QString GetTableName() const override { return QStringLiteral("itens"); }
  // total = qtde × preço, in the table only.
  void DoCalcFields(TObjLstTable* ds) override {
    ds->SetFieldValue(QStringLiteral("total"),
                      QVariant::fromValue(ds->FieldValue(QStringLiteral("preco")).value<Currency>() *
                                          std::int64_t(ds->FieldValue(QStringLiteral("qtde")).toInt())));
  }

  TInt64Field Id{Column(QStringLiteral("Id")), QStringLiteral("id"), QStringLiteral("ID"), TKeyField::AutoInc, 0};
  TStringField Nome{Column(QStringLiteral("Nome")),
                    QStringLiteral("nome"),
                    QStringLiteral("Nome do produto"),
                    TKeyField::Normal,
                    QString(),
                    30};
  TIntegerField Qtde{Column(QStringLiteral("Qtde")), QStringLiteral("qtde"), QStringLiteral("Qtd"), TKeyField::Normal,
                     0};
  TCurrencyField Preco{Column(QStringLiteral("Preco")),
                       QStringLiteral("preco"),
                       QStringLiteral("Preço"),
                       TKeyField::Normal,
                       Currency(),
                       2};
  TBooleanField Ativo{Column(QStringLiteral("Ativo")), QStringLiteral("ativo"), QStringLiteral("Ativo"),
                      TKeyField::Normal, true};
  TDateField Validade{Column(QStringLiteral("Validade")), QStringLiteral("validade"), QStringLiteral("Validade"),
                      TKeyField::Normal, CampoUtil::DiaZero()};
  TEnumField<TTipoPontucaoItem> Tipo{Column(QStringLiteral("Tipo")),
                                     QStringLiteral("tipo"),
                                     QStringLiteral("Tipo"),
                                     TKeyField::Normal,
                                     TTipoPontucaoItem::Sem,
                                     -1};
  TStringField Obs{Column(QStringLiteral("Obs")), QStringLiteral("obs"), QString(), TKeyField::Normal, QString(), 2000};
  TCurrencyField Total{Column(QStringLiteral("Total")),
                       QStringLiteral("total"),
                       QStringLiteral("Total"),
                       TKeyField::Calculated,
                       Currency(),
                       3};
  TStringField Interno{Column(QStringLiteral("Interno")), QString(), QString(), TKeyField::Unknown, QString(), 0};
};

using TLista = TObjLst<TItemDto>;

TItemDto* Novo(const QString& nome, int qtde = 0, const char* preco = "0") {
  auto* i = new TItemDto;
  i->Nome.SetValue(nome);
  i->Qtde.SetValue(qtde);
  i->Preco.SetValue(Currency::FromString(QString::fromLatin1(preco)));
  return i;
}

QVariant CelulaDe(const TLista& l, int row, const char* campo) {
  return l.FDMenTable()->Cell(row, QString::fromLatin1(campo));
}

QString Nomes(const TLista& l) {
  QStringList n;
  for (TItemDto* i : l) n << i->Nome.Value();
  return n.join(QLatin1Char(','));
}

TEST(TObjLst, ListWithoutTable) {
  TLista l;
  EXPECT_EQ(l.FDMenTable(), nullptr);
  EXPECT_TRUE(l.IndexFieldName().isEmpty());
  EXPECT_EQ(l.First(), nullptr);
  EXPECT_EQ(l.Add(Novo(QStringLiteral("A"))), 0);
  EXPECT_EQ(l.Add(std::unique_ptr<TItemDto>(Novo(QStringLiteral("B")))), 1);
  EXPECT_EQ(l.GetObject(), nullptr);
  EXPECT_EQ(l.Find(QStringLiteral("Nome"), QStringLiteral("B")), l[1]);
  EXPECT_EQ(l.Items(0)->Nome.RegId(), 0);
  l.Delete(0);
  EXPECT_EQ(Nomes(l), QStringLiteral("B"));
}

TEST(TObjLst, TableLayoutFollowsTheColumns) {
  TLista l(true, true);
  const TObjLstTable* t = l.FDMenTable();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(l.IndexFieldName(), QStringLiteral("_index"));
  EXPECT_EQ(t->objectName(), QStringLiteral("fdmTItemDto"));
  QStringList colunas;
  for (int c = 0; c < t->FieldCount(); ++c) {
    const auto& d = t->ColumnDef(c);
    colunas << QStringLiteral("%1/%2/%3/%4")
                   .arg(d.FieldName)
                   .arg(d.Visible ? "v" : "-")
                   .arg(d.DisplayWidth)
                   .arg(d.DisplayFormat);
  }
  EXPECT_EQ(colunas.join(QLatin1Char(' ')),
            QStringLiteral("_index/-/0/ id/v/18/ nome/v/30/ qtde/v/9/ preco/v/19/0.00 ativo/v/5/ validade/v/10/ "
                           "tipo_calc/v/4/ tipo/-/4/ obs/-/50/ total/v/19/0.000"));
  using K = TObjLstTable::TKind;
  EXPECT_EQ(t->ColumnDef(t->FieldIndex(QStringLiteral("obs"))).Kind, K::Memo);
  EXPECT_EQ(t->ColumnDef(t->FieldIndex(QStringLiteral("nome"))).Kind, K::String);
  EXPECT_EQ(t->ColumnDef(t->FieldIndex(QStringLiteral("tipo"))).Kind, K::Integer);
  EXPECT_TRUE(t->ColumnDef(t->FieldIndex(QStringLiteral("tipo_calc"))).InternalCalc);
  EXPECT_TRUE(t->ColumnDef(t->FieldIndex(QStringLiteral("total"))).Calculated);
  EXPECT_EQ(t->ColumnDef(0).ComponentName, QStringLiteral("fdmTItemDto_index"));
  EXPECT_EQ(t->ColumnDef(2).ComponentName, QStringLiteral("fdmTItemDtonome"));
  EXPECT_EQ(t->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nome do produto"));
  EXPECT_EQ(t->headerData(0, Qt::Horizontal, TObjLstTable::VisibleRole).toBool(), false);
}

TEST(TObjLst, AddedObjectsGetRowsWithIndexesThatNeverRepeat) {
  TLista l(true, true);
  TItemDto* a = Novo(QStringLiteral("Arroz"), 2, "4.5");
  a->Tipo.SetValue(TTipoPontucaoItem::Credito);
  l.Add(a);
  TItemDto* b = Novo(QStringLiteral("Feijão"));
  b->Validade.SetValue(QDate(2030, 1, 31));
  l.Add(b);
  const TObjLstTable* t = l.FDMenTable();
  ASSERT_EQ(t->RecordCount(), 2);
  EXPECT_EQ(CelulaDe(l, 0, "_index"), QVariant(qlonglong(1)));
  EXPECT_EQ(CelulaDe(l, 1, "_index"), QVariant(qlonglong(2)));
  for (const auto& c : b->Columns()) EXPECT_EQ(c.Field->RegId(), 2) << c.PropertyName.toStdString();
  EXPECT_EQ(CelulaDe(l, 0, "nome"), QVariant(QStringLiteral("Arroz")));
  EXPECT_EQ(CelulaDe(l, 0, "preco").value<Currency>(), Currency::FromString(QStringLiteral("4,5")));
  EXPECT_EQ(CelulaDe(l, 0, "tipo"), QVariant(1));
  EXPECT_EQ(CelulaDe(l, 0, "tipo_calc"), QVariant(QStringLiteral("Credito")));
  EXPECT_TRUE(CelulaDe(l, 0, "validade").isNull());  // a zero date leaves the cell empty
  EXPECT_EQ(CelulaDe(l, 1, "validade"), QVariant(QDate(2030, 1, 31)));
  EXPECT_EQ(CelulaDe(l, 0, "total").value<Currency>(), Currency(9));  // calculated on post
  EXPECT_EQ(t->data(t->index(0, t->FieldIndex(QStringLiteral("preco")))).toString(), QStringLiteral("4,50"));
  EXPECT_EQ(t->data(t->index(1, t->FieldIndex(QStringLiteral("validade")))).toString(), QStringLiteral("31/01/2030"));

  l.Clear();
  EXPECT_EQ(t->RecordCount(), 0);
  l.Add(Novo(QStringLiteral("Sal")));
  EXPECT_EQ(CelulaDe(l, 0, "_index"), QVariant(qlonglong(3)));
}

TEST(TObjLst, ColumnWritesReachTheirRowAtOnce) {
  TLista l(true, true);
  l.Add(Novo(QStringLiteral("A"), 1, "2"));
  TItemDto* b = Novo(QStringLiteral("B"), 1, "3");
  l.Add(b);
  const TObjLstTable* t = l.FDMenTable();
  int sinais = 0;
  QObject::connect(t, &QAbstractItemModel::dataChanged, [&sinais] { ++sinais; });

  b->Nome.SetValue(QStringLiteral("Bolacha"));
  EXPECT_EQ(CelulaDe(l, 1, "nome"), QVariant(QStringLiteral("Bolacha")));
  EXPECT_EQ(CelulaDe(l, 0, "nome"), QVariant(QStringLiteral("A")));
  EXPECT_GE(sinais, 1);
  b->Tipo.StrToEnum(QStringLiteral("debito"));
  EXPECT_EQ(CelulaDe(l, 1, "tipo"), QVariant(2));
  EXPECT_EQ(CelulaDe(l, 1, "tipo_calc"), QVariant(QStringLiteral("Debito")));
  b->Qtde.SetValue(4);
  EXPECT_EQ(CelulaDe(l, 1, "total").value<Currency>(), Currency(12));
  b->Nome.SetIsNull();
  EXPECT_TRUE(CelulaDe(l, 1, "nome").isNull());
  EXPECT_EQ(l.OrigemOperacao(), TOrigemOperacao::Sem);
}

TEST(TObjLst, ModelEditsReachTheObjectsWithoutChangingTheirState) {
  TLista l(true, true);
  TItemDto* a = Novo(QStringLiteral("A"), 1, "2");
  a->SetState(TState::Ready);
  l.Add(a);
  TObjLstTable* t = l.FDMenTable();
  auto idx = [t](const char* campo) { return t->index(0, t->FieldIndex(QString::fromLatin1(campo))); };

  EXPECT_TRUE(t->setData(idx("nome"), QStringLiteral("Açúcar")));
  EXPECT_EQ(a->Nome.Value(), QStringLiteral("Açúcar"));
  EXPECT_TRUE(t->setData(idx("preco"), QStringLiteral("12,5")));
  EXPECT_EQ(a->Preco.Value(), Currency::FromString(QStringLiteral("12,5")));
  EXPECT_EQ(CelulaDe(l, 0, "total").value<Currency>(), Currency::FromString(QStringLiteral("12,5")));
  EXPECT_TRUE(t->setData(idx("ativo"), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_FALSE(a->Ativo.Value());
  EXPECT_TRUE(t->setData(idx("tipo"), 1));
  EXPECT_EQ(a->Tipo.Value(), TTipoPontucaoItem::Credito);
  EXPECT_EQ(a->State(), TState::Ready);
  EXPECT_EQ(a->Nome.OldValue(), QString());  // stored as read, not written

  EXPECT_FALSE(t->setData(idx("_index"), 9));
  EXPECT_FALSE(t->setData(idx("tipo_calc"), QStringLiteral("Debito")));
  EXPECT_FALSE(t->setData(idx("total"), 1));
  EXPECT_FALSE(t->setData(idx("qtde"), QStringLiteral("muitos")));
  EXPECT_EQ(CelulaDe(l, 0, "qtde"), QVariant(1));
  EXPECT_EQ(a->Qtde.Value(), 1);
}

TEST(TObjLst, ModelRowsInsertedAndRemovedCreateAndFreeObjects) {
  const int antes = gVivos;
  {
    TLista l(true, true);
    l.Add(Novo(QStringLiteral("A")));
    TObjLstTable* t = l.FDMenTable();

    // A view's new row: an object at the end, read from the empty cells.
    ASSERT_TRUE(t->insertRows(0, 1));
    ASSERT_EQ(l.Count(), 2);
    TItemDto* novo = l[1];
    EXPECT_EQ(t->RecordCount(), 2);
    EXPECT_EQ(CelulaDe(l, 1, "_index"), QVariant(qlonglong(2)));
    EXPECT_EQ(novo->Nome.RegId(), 2);
    EXPECT_FALSE(novo->Qtde.IsNull());
    EXPECT_TRUE(novo->Validade.IsNull());
    EXPECT_TRUE(t->setData(t->index(1, t->FieldIndex(QStringLiteral("qtde"))), 3));
    EXPECT_EQ(novo->Qtde.Value(), 3);
    novo->Nome.SetValue(QStringLiteral("Novo"));  // and back the other way
    EXPECT_EQ(CelulaDe(l, 1, "nome"), QVariant(QStringLiteral("Novo")));

    // A row posted with its values at once.
    const int row = t->Append({{t->FieldIndex(QStringLiteral("nome")), QStringLiteral("Grade")},
                               {t->FieldIndex(QStringLiteral("tipo")), 2},
                               {t->FieldIndex(QStringLiteral("validade")), QDate(2031, 5, 1)}});
    ASSERT_EQ(row, 2);
    EXPECT_EQ(l[2]->Nome.Value(), QStringLiteral("Grade"));
    EXPECT_EQ(l[2]->Tipo.Value(), TTipoPontucaoItem::Debito);
    EXPECT_EQ(l[2]->Validade.Value(), QDate(2031, 5, 1));
    EXPECT_EQ(l.GetObject(), l[2]);

    // A row that cannot become an object is cancelled without a trace.
    const int vivos = gVivos;
    EXPECT_EQ(t->Append({{t->FieldIndex(QStringLiteral("tipo")), 7}}), -1);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(gVivos, vivos);

    // Removing the view's row frees the object of an owning list.
    ASSERT_TRUE(t->removeRows(0, 1));
    EXPECT_EQ(gVivos, vivos - 1);
    EXPECT_EQ(Nomes(l), QStringLiteral("Novo,Grade"));
    EXPECT_EQ(t->RecordCount(), 2);
  }
  EXPECT_EQ(gVivos, antes);
}

TEST(TObjLst, InsertAppendsWhateverThePosition) {
  TLista l(true, true);
  l.AddRange({Novo(QStringLiteral("A")), Novo(QStringLiteral("B")), Novo(QStringLiteral("C"))});
  l.Insert(0, Novo(QStringLiteral("D")));
  EXPECT_EQ(Nomes(l), QStringLiteral("A,B,C,D"));
  EXPECT_EQ(CelulaDe(l, 3, "nome"), QVariant(QStringLiteral("D")));
  l.InsertRange(1, {Novo(QStringLiteral("E"))});
  EXPECT_EQ(l.IndexOf(l[4]), 4);
  EXPECT_EQ(CelulaDe(l, 4, "nome"), QVariant(QStringLiteral("E")));
}

TEST(TObjLst, DeleteRemoveAndExtract) {
  const int antes = gVivos;
  TItemDto* extraido = nullptr;
  {
    TLista l(true, true);
    l.AddRange({Novo(QStringLiteral("A")), Novo(QStringLiteral("B")), Novo(QStringLiteral("C"))});
    EXPECT_THROW(l.Delete(3), EArgumentOutOfRangeException);
    EXPECT_THROW(l.Delete(-1), EArgumentOutOfRangeException);
    TItemDto fora;
    EXPECT_THROW(l.Remove(&fora), EArgumentOutOfRangeException);
    EXPECT_EQ(l.Count(), 3);

    const int vivos = gVivos;
    l.Delete(1);
    EXPECT_EQ(gVivos, vivos - 1);
    EXPECT_EQ(Nomes(l), QStringLiteral("A,C"));
    EXPECT_EQ(CelulaDe(l, 1, "nome"), QVariant(QStringLiteral("C")));
    EXPECT_EQ(l.Remove(l[1]), 1);
    EXPECT_EQ(l.FDMenTable()->RecordCount(), 1);

    l.Add(Novo(QStringLiteral("X")));
    extraido = l.Extract(l[1]);
    ASSERT_NE(extraido, nullptr);
    EXPECT_EQ(l.Extract(extraido), nullptr);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.FDMenTable()->RecordCount(), 1);
    EXPECT_FALSE(extraido->Nome.OnUpdateDataSetField());
  }
  extraido->Nome.SetValue(QStringLiteral("Y"));  // the list is gone: nothing reaches it
  EXPECT_EQ(extraido->Nome.Value(), QStringLiteral("Y"));
  delete extraido;
  EXPECT_EQ(gVivos, antes);
}

TEST(TObjLst, ListThatDoesNotOwnLeavesItsObjectsAliveAndUnhooked) {
  TItemDto a;
  {
    TLista l(true, false);
    l.Add(&a);
    a.Nome.SetValue(QStringLiteral("Z"));
    EXPECT_EQ(CelulaDe(l, 0, "nome"), QVariant(QStringLiteral("Z")));
    EXPECT_THROW(l.Add(std::make_unique<TItemDto>()), Exception);
  }
  a.Nome.SetValue(QStringLiteral("W"));  // after the list is gone
  EXPECT_EQ(a.Nome.Value(), QStringLiteral("W"));
}

TEST(TObjLst, FindLocateAndSort) {
  TLista l(true, true);
  l.AddRange({Novo(QStringLiteral("ABCD"), 9), Novo(QStringLiteral("abc"), 10, "1.5"), Novo(QStringLiteral("10"), 2),
              Novo(QStringLiteral("9"), 1)});

  EXPECT_EQ(l.Find(QStringLiteral("Nome"), QStringLiteral("abc")), l[1]);
  EXPECT_EQ(l.Find(QStringLiteral("Nome"), QStringLiteral("ABC")), nullptr);
  EXPECT_EQ(l.Find(QStringLiteral("Qtde"), 10), l[1]);
  EXPECT_EQ(l.Find(QStringLiteral("Preco"), QVariant::fromValue(Currency::FromString(QStringLiteral("1,5")))), l[1]);
  TStringField filtro(nullptr, QStringLiteral("nome"), QString(), TKeyField::Normal, QString(), 0);
  EXPECT_EQ(l.Find(filtro, QStringLiteral("9")), l[3]);
  TStringField outro(nullptr, QStringLiteral("inexistente"), QString(), TKeyField::Normal, QString(), 0);
  EXPECT_EQ(l.Find(outro, QStringLiteral("9")), nullptr);
  EXPECT_THROW(l.Find(QStringLiteral("Preço"), 1), EPropertyError);

  EXPECT_TRUE(l.Locate(QStringLiteral("Nome"), QStringLiteral("BC"), TLocateOption::loPartialKey));
  EXPECT_EQ(l.Registro(), l[0]);
  EXPECT_TRUE(l.Locate(QStringLiteral("Nome"), QStringLiteral("ABC"), TLocateOption::loCaseInsensitive));
  EXPECT_EQ(l.Registro(), l[1]);
  EXPECT_TRUE(l.Locate(QStringLiteral("Nome"), QStringLiteral("bc"),
                       TLocateOption::loCaseInsensitive | TLocateOption::loPartialKey));
  EXPECT_EQ(l.Registro(), l[0]);
  EXPECT_FALSE(l.Locate(QStringLiteral("Nome"), QStringLiteral("BC")));
  EXPECT_EQ(l.Registro(), nullptr);

  TObjLstTable* t = l.FDMenTable();
  t->SetCurrentRow(0);
  TItemDto* primeiraLinha = l.GetObject();
  EXPECT_EQ(primeiraLinha, l[0]);

  l.Sort(QStringLiteral("Nome"), TOrdem::Crescente);
  EXPECT_EQ(Nomes(l), QStringLiteral("10,9,ABCD,abc"));
  l.Sort(QStringLiteral("Nome"), TOrdem::Decrecente);
  EXPECT_EQ(Nomes(l), QStringLiteral("abc,ABCD,9,10"));
  l.Sort(l.First()->Qtde, TOrdem::Crescente);  // 10 sorts before 9 as text
  EXPECT_EQ(Nomes(l), QStringLiteral("9,abc,10,ABCD"));
  EXPECT_EQ(CelulaDe(l, 0, "nome"), QVariant(QStringLiteral("ABCD")));  // rows stay where they were
  EXPECT_EQ(l.GetObject(), primeiraLinha);                              // still the object of the row

  TLista vazia(true, true);
  vazia.Sort(filtro, TOrdem::Crescente);
  EXPECT_EQ(vazia.Find(filtro, QStringLiteral("9")), nullptr);
  EXPECT_EQ(vazia.GetObject(), nullptr);
}

// The model tester's complaints, caught while it watches.
QStringList gQueixasModelo;
void GuardarQueixa(QtMsgType, const QMessageLogContext& ctx, const QString& msg) {
  if (ctx.category && QByteArray(ctx.category).startsWith("qt.modeltest")) gQueixasModelo << msg;
}

// The list's rows in the table, "index:nome", in row order.
QString LinhasDaTabela(const TLista& l) {
  QStringList n;
  const TObjLstTable* t = l.FDMenTable();
  for (int r = 0; r < t->rowCount(); ++r)
    n << QStringLiteral("%1:%2").arg(t->Cell(r, 0).toLongLong()).arg(t->Cell(r, QStringLiteral("nome")).toString());
  return n.join(QLatin1Char(','));
}

TEST(TObjLst, AViewHearsEveryChangeOfTheMirror) {
  TLista l(true, true);
  l.AddRange({Novo(QStringLiteral("A"), 1, "1"), Novo(QStringLiteral("B"), 2, "2")});  // before any view
  TObjLstTable* t = l.FDMenTable();
  gQueixasModelo.clear();
  const QtMessageHandler anterior = qInstallMessageHandler(GuardarQueixa);
  {
    QAbstractItemModelTester tester(t, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy inseridas(t, &QAbstractItemModel::rowsInserted);
    QSignalSpy removidas(t, &QAbstractItemModel::rowsRemoved);
    QSignalSpy alteradas(t, &QAbstractItemModel::dataChanged);
    QSignalSpy zerado(t, &QAbstractItemModel::modelReset);
    EXPECT_EQ(t->rowCount(), 2);

    TItemDto* c = Novo(QStringLiteral("C"), 3, "3");
    l.Add(c);
    ASSERT_EQ(inseridas.count(), 1);
    EXPECT_EQ(inseridas.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inseridas.at(0).at(2).toInt(), 2);
    EXPECT_EQ(t->data(t->index(2, t->FieldIndex(QStringLiteral("nome")))).toString(), QStringLiteral("C"));

    // A write through the record: its row changes, on screen too.
    c->Qtde.SetValue(5);
    ASSERT_EQ(alteradas.count(), 1);
    EXPECT_EQ(alteradas.at(0).at(0).value<QModelIndex>().row(), 2);
    EXPECT_EQ(t->data(t->index(2, t->FieldIndex(QStringLiteral("total")))).toString(), QStringLiteral("15,000"));

    // A row the view inserts, and one whose post is cancelled: nothing is announced for it.
    ASSERT_TRUE(t->insertRows(0, 1));
    EXPECT_EQ(inseridas.count(), 2);
    EXPECT_EQ(t->Append({{t->FieldIndex(QStringLiteral("tipo")), 9}}), -1);
    EXPECT_EQ(inseridas.count(), 2);
    EXPECT_EQ(removidas.count(), 0);
    EXPECT_EQ(t->rowCount(), 4);

    // Deleting in the middle: the rows after it keep their own cells.
    l.Delete(1);
    EXPECT_EQ(removidas.count(), 1);
    EXPECT_EQ(LinhasDaTabela(l), QStringLiteral("1:A,3:C,4:"));
    l[1]->Nome.SetValue(QStringLiteral("Cê"));
    EXPECT_EQ(LinhasDaTabela(l), QStringLiteral("1:A,3:Cê,4:"));

    // Sorting the list leaves the rows alone.
    const int antes = alteradas.count() + inseridas.count() + removidas.count();
    l.Sort(QStringLiteral("Qtde"), TOrdem::Decrecente);
    EXPECT_EQ(alteradas.count() + inseridas.count() + removidas.count(), antes);
    EXPECT_EQ(LinhasDaTabela(l), QStringLiteral("1:A,3:Cê,4:"));

    l.Clear();
    EXPECT_EQ(zerado.count(), 1);
    EXPECT_EQ(t->rowCount(), 0);
    l.AddRange({Novo(QStringLiteral("D")), Novo(QStringLiteral("F"))});  // a range in one notice
    ASSERT_EQ(inseridas.count(), 3);
    EXPECT_EQ(inseridas.at(2).at(1).toInt(), 0);
    EXPECT_EQ(inseridas.at(2).at(2).toInt(), 1);
  }
  qInstallMessageHandler(anterior);
  EXPECT_TRUE(gQueixasModelo.isEmpty()) << gQueixasModelo.join(QLatin1Char('\n')).toStdString();

  // With the view gone, rows are still counted.
  l.Add(Novo(QStringLiteral("E")));
  EXPECT_EQ(t->rowCount(), 3);
  EXPECT_EQ(LinhasDaTabela(l), QStringLiteral("6:D,7:F,8:E"));  // the cancelled row used up 5
  QSignalSpy outraVista(t, &QAbstractItemModel::rowsInserted);  // and a view that comes later hears
  l.Add(Novo(QStringLiteral("G")));
  EXPECT_EQ(outraVista.count(), 1);
}

TEST(TObjLst, AFilterOverTheModelFollowsTheList) {
  TLista l(true, true);
  QSortFilterProxyModel filtro;
  filtro.setSourceModel(l.FDMenTable());
  filtro.setFilterKeyColumn(l.FDMenTable()->FieldIndex(QStringLiteral("nome")));
  filtro.setFilterFixedString(QStringLiteral("Arroz"));
  l.AddRange({Novo(QStringLiteral("Arroz branco")), Novo(QStringLiteral("Feijão"))});
  l.Add(Novo(QStringLiteral("Arroz integral")));
  EXPECT_EQ(filtro.rowCount(), 2);
  l[0]->Nome.SetValue(QStringLiteral("Trigo"));  // a write through the record leaves the filter
  EXPECT_EQ(filtro.rowCount(), 1);
  l.Delete(2);
  EXPECT_EQ(filtro.rowCount(), 0);
  filtro.setFilterFixedString(QString());
  EXPECT_EQ(filtro.rowCount(), 2);
}

// A record with the kinds the first one lacks.
struct TTempoDto : TDto {
  QString GetTableName() const override { return QStringLiteral("tempos"); }
  TInt64Field Id{Column(QStringLiteral("Id")), QStringLiteral("id"), QStringLiteral("ID"), TKeyField::AutoInc, 0};
  TTimeField Hora{Column(QStringLiteral("Hora")), QStringLiteral("hora"), QStringLiteral("Hora"), TKeyField::Normal,
                  CampoUtil::HoraZero()};
  TDateTimeField Momento{Column(QStringLiteral("Momento")), QStringLiteral("momento"), QStringLiteral("Momento"),
                         TKeyField::Normal, CampoUtil::DataHoraZero()};
  TBooleanField Pago{Column(QStringLiteral("Pago")), QStringLiteral("pago"), QStringLiteral("Pago"), TKeyField::Normal,
                     false};
};

TEST(TObjLst, CellsKeepTheValueAndTypeOfTheirColumn) {
  TObjLst<TTempoDto> l(true, true);
  auto* zero = new TTempoDto;  // zero time and date-time: empty cells
  l.Add(zero);
  auto* cheio = new TTempoDto;
  cheio->Id.SetValue(std::int64_t(1) << 40);
  cheio->Hora.SetValue(QTime(23, 59, 58, 7));
  cheio->Momento.SetValue(QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6)));
  cheio->Pago.SetValue(true);
  l.Add(cheio);
  const TObjLstTable* t = l.FDMenTable();
  auto celula = [t](int row, const char* campo) { return t->Cell(row, QString::fromLatin1(campo)); };

  EXPECT_TRUE(celula(0, "hora").isNull());
  EXPECT_TRUE(celula(0, "momento").isNull());
  EXPECT_EQ(celula(0, "pago"), QVariant(false));
  EXPECT_EQ(celula(0, "id"), QVariant(qlonglong(0)));
  EXPECT_EQ(celula(1, "id"), QVariant(qlonglong(std::int64_t(1) << 40)));
  EXPECT_EQ(celula(1, "hora"), QVariant(QTime(23, 59, 58, 7)));
  EXPECT_EQ(celula(1, "momento"), QVariant(QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6))));
  EXPECT_EQ(celula(1, "pago"), QVariant(true));
  EXPECT_EQ(t->data(t->index(1, t->FieldIndex(QStringLiteral("hora")))).toString(), QStringLiteral("23:59:58"));
  EXPECT_EQ(t->data(t->index(1, t->FieldIndex(QStringLiteral("pago"))), Qt::CheckStateRole), QVariant(Qt::Checked));

  // Written afterwards through the record, a zero is a value like any other.
  zero->Hora.SetValue(QTime(0, 0, 1));
  zero->Hora.SetValue(CampoUtil::HoraZero());
  EXPECT_EQ(celula(0, "hora"), QVariant(QTime(0, 0)));
  cheio->Momento.SetIsNull();
  EXPECT_TRUE(celula(1, "momento").isNull());
}

TEST(TObjLst, AnInvalidDateLeavesItsCellEmptyAndTheRowInStep) {
  TLista l(true, true);
  TItemDto* a = Novo(QStringLiteral("A"));
  a->Validade.SetValue(QDate());
  l.Add(a);
  l.Add(Novo(QStringLiteral("B")));
  ASSERT_EQ(l.FDMenTable()->RecordCount(), 2);
  EXPECT_TRUE(CelulaDe(l, 0, "validade").isNull());
  EXPECT_EQ(CelulaDe(l, 1, "nome"), QVariant(QStringLiteral("B")));
  a->Validade.SetValue(QDate(2030, 1, 1));
  EXPECT_EQ(CelulaDe(l, 0, "validade"), QVariant(QDate(2030, 1, 1)));
  a->Validade.SetValue(QDate());  // the row follows the record, not its last good value
  EXPECT_TRUE(CelulaDe(l, 0, "validade").isNull());
}

TEST(TObjLstTable, AColumnAddedLaterKeepsTheCellsOfTheRows) {
  TObjLstTable t;
  TObjLstTable::TColumnDef def;
  def.FieldName = QStringLiteral("n");
  def.Kind = TObjLstTable::TKind::Int64;
  t.AddColumn(def);
  def.FieldName = QStringLiteral("s");
  def.Kind = TObjLstTable::TKind::String;
  t.AddColumn(def);
  ASSERT_EQ(t.Append({{0, 7}, {1, QStringLiteral("sete")}}), 0);
  ASSERT_EQ(t.Append({{1, QStringLiteral("oito")}}), 1);
  def.FieldName = QStringLiteral("d");
  def.Kind = TObjLstTable::TKind::Date;
  t.AddColumn(def);
  EXPECT_EQ(t.Cell(0, QStringLiteral("n")), QVariant(qlonglong(7)));
  EXPECT_EQ(t.Cell(0, QStringLiteral("s")), QVariant(QStringLiteral("sete")));
  EXPECT_TRUE(t.Cell(1, QStringLiteral("n")).isNull());
  EXPECT_TRUE(t.Cell(0, QStringLiteral("d")).isNull());
  EXPECT_TRUE(t.Edit(1, {{2, QStringLiteral("02/03/2024")}}));
  EXPECT_EQ(t.Cell(1, QStringLiteral("d")), QVariant(QDate(2024, 3, 2)));
  EXPECT_FALSE(t.Edit(1, {{0, 1}, {2, QStringLiteral("ontem")}}));  // nothing of a refused edit stays
  EXPECT_TRUE(t.Cell(1, QStringLiteral("n")).isNull());
  EXPECT_EQ(t.Locate(1, QStringLiteral("oito")), 1);
}

TEST(TObjLstTable, RowsOfManyColumnsKeepWhichCellsAreEmpty) {
  TObjLstTable t;
  for (int c = 0; c < 70; ++c) {
    TObjLstTable::TColumnDef def;
    def.FieldName = QStringLiteral("c%1").arg(c);
    def.Kind = c % 2 ? TObjLstTable::TKind::Integer : TObjLstTable::TKind::String;
    t.AddColumn(def);
  }
  ASSERT_EQ(t.Append({{1, 10}, {69, 690}}), 0);
  ASSERT_EQ(t.Append({{65, 650}, {68, QStringLiteral("x")}}), 1);
  EXPECT_EQ(t.Cell(0, 69), QVariant(690));
  EXPECT_TRUE(t.Cell(0, 67).isNull());
  EXPECT_TRUE(t.Cell(0, 65).isNull());
  EXPECT_EQ(t.Cell(1, 65), QVariant(650));
  EXPECT_TRUE(t.Cell(1, 69).isNull());
  EXPECT_TRUE(t.Edit(1, {{65, QVariant()}, {3, 30}}));
  EXPECT_TRUE(t.Cell(1, 65).isNull());
  ASSERT_TRUE(t.Delete(0));
  EXPECT_EQ(t.Cell(0, 3), QVariant(30));
  EXPECT_EQ(t.Cell(0, 68), QVariant(QStringLiteral("x")));
  EXPECT_TRUE(t.Cell(0, 1).isNull());
}

}  // namespace
