#include "core/uCustomField.h"

#include "core/uDTO.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <array>
#include <gtest/gtest.h>

namespace {

// The kind of a loyalty-points entry, as the sale code declares it.
enum class TTipoPontucao { Sem, Credito, Debito };
constexpr std::array<QStringView, 3> IdentificadoresEnum(TTipoPontucao) { return {u"Sem", u"Credito", u"Debito"}; }

struct TRegistro : TDto {
  QString GetTableName() const override { return QStringLiteral("teste"); }
  TInt64Field Id{Column(QStringLiteral("Id")), QStringLiteral("id"), QStringLiteral("ID"), TKeyField::AutoInc, 0};
  TStringField Nome{Column(QStringLiteral("Nome")), QStringLiteral("nome"), QString(), TKeyField::Normal, QString(), 3};
  TCurrencyField Valor{
      Column(QStringLiteral("Valor")), QStringLiteral("valor"), QString(), TKeyField::Normal, Currency(), 2};
  TEnumField<TTipoPontucao> Tipo{Column(QStringLiteral("Tipo")),
                                 QStringLiteral("tipo"),
                                 QStringLiteral("Tipo"),
                                 TKeyField::Normal,
                                 TTipoPontucao::Sem,
                                 -1};
};

// Records the calls of a column's list callback.
struct TEscuta {
  struct TChamada {
    std::int64_t regId;
    QString campo;
    QVariant valor;
    QString texto;
  };
  std::vector<TChamada> chamadas;
  void Ligar(TBaseField& f) {
    f.SetOnUpdateDataSetField([this](std::int64_t r, const QString& n, const QVariant& v, const QString& t) {
      chamadas.push_back({r, n, v, t});
    });
  }
};

Currency C(const char* texto) { return Currency::FromString(QString::fromLatin1(texto)); }

TEST(TCurrencyField, WritesRoundToTheDecimalsByTheAbntRule) {
  struct Caso {
    const char* escrito;
    int decimais;
    const char* guardado;
  };
  const Caso casos[] = {
      {"2.345", 2, "2.34"},    {"2.355", 2, "2.36"},    {"-1.005", 2, "-1.00"}, {"1.005", 2, "1.00"},
      {"1.015", 2, "1.02"},    {"2.0051", 2, "2.01"},   {"10.005", 2, "10.00"}, {"10.015", 2, "10.02"},
      {"-2.355", 2, "-2.36"},  {"-2.0049", 2, "-2.00"}, {"0.125", 1, "0.1"},    {"0.1501", 1, "0.2"},
      {"2.5", 0, "2"},         {"3.5", 0, "4"},         {"1.2345", 3, "1.234"}, {"1.2355", 3, "1.236"},
      {"1.2345", 4, "1.2345"},
  };
  for (const Caso& c : casos) {
    TCurrencyField f(nullptr, QStringLiteral("valor"), QString(), TKeyField::Normal, Currency(),
                     std::int16_t(c.decimais));
    f.SetValue(C(c.escrito));
    EXPECT_EQ(f.Value(), C(c.guardado)) << c.escrito << " with " << c.decimais << " decimals";
  }
}

TEST(TCurrencyField, EqualityIsTestedBeforeTheRounding) {
  TCurrencyField f(nullptr, QStringLiteral("valor"), QString(), TKeyField::Normal, Currency(), 2);
  TEscuta escuta;
  escuta.Ligar(f);
  f.SetValue(C("1.005"));
  ASSERT_EQ(f.Value(), C("1.00"));
  f.SetValue(C("1.005"));  // not the value held: a change again
  EXPECT_EQ(escuta.chamadas.size(), 2u);
  f.SetValue(C("1.00"));  // the value held: nothing happens
  EXPECT_EQ(escuta.chamadas.size(), 2u);
  // A value read from the database is stored unrounded.
  f.SetValueBySQL(QStringLiteral("1.0050"));
  EXPECT_EQ(f.Value(), C("1.005"));
}

TEST(TStringField, WritesAreCutToAPositiveWidth) {
  struct Caso {
    int largura;
    const char* guardado;
  };
  for (const Caso& c : {Caso{3, "ABC"}, Caso{1, "A"}, Caso{0, "ABCD"}, Caso{-1, "ABCD"}}) {
    TStringField f(nullptr, QStringLiteral("nome"), QString(), TKeyField::Normal, QString(), c.largura);
    f.SetValue(QStringLiteral("ABCD"));
    EXPECT_EQ(f.Value(), QString::fromLatin1(c.guardado)) << c.largura;
  }
  // The longer text over its own cut form is still a change.
  TRegistro r;
  r.Nome.SetValue(QStringLiteral("ABC"));
  r.SetState(TState::Ready);
  r.Nome.SetValue(QStringLiteral("ABCD"));
  EXPECT_EQ(r.Nome.Value(), QStringLiteral("ABC"));
  EXPECT_EQ(r.State(), TState::Update);
}

TEST(TCustomField, AnEqualWriteChangesNothingUnlessTheColumnIsNull) {
  TRegistro r;
  TEscuta escuta;
  escuta.Ligar(r.Nome);
  // Null column holding its default: writing the default makes it not null and moves the state.
  ASSERT_TRUE(r.Nome.IsNull());
  r.Nome.SetValue(QString());
  EXPECT_FALSE(r.Nome.IsNull());
  EXPECT_EQ(r.State(), TState::Insert);
  EXPECT_EQ(escuta.chamadas.size(), 1u);

  r.Nome.SetValue(QStringLiteral("AB"));
  r.SetState(TState::Ready);
  r.Nome.SetValue(QStringLiteral("AB"));
  EXPECT_EQ(r.State(), TState::Ready);
  EXPECT_EQ(r.Nome.OldValue(), QString());
  EXPECT_EQ(escuta.chamadas.size(), 2u);

  r.Nome.SetValue(QStringLiteral("ab"));  // texts compare with case
  EXPECT_EQ(r.State(), TState::Update);
  EXPECT_EQ(r.Nome.OldValue(), QStringLiteral("AB"));
  ASSERT_EQ(escuta.chamadas.size(), 3u);
  EXPECT_EQ(escuta.chamadas.back().campo, QStringLiteral("nome"));
  EXPECT_EQ(escuta.chamadas.back().valor, QVariant(QStringLiteral("ab")));
  EXPECT_TRUE(escuta.chamadas.back().texto.isEmpty());
}

TEST(TCustomField, WritesToAnExcludedRecordAreIgnored) {
  TRegistro r;
  TEscuta escuta;
  escuta.Ligar(r.Valor);
  r.SetState(TState::Excluded);
  r.Valor.SetValue(Currency(5));
  EXPECT_TRUE(r.Valor.IsNull());
  EXPECT_EQ(r.Valor.Value(), Currency());
  EXPECT_TRUE(escuta.chamadas.empty());
  EXPECT_EQ(r.State(), TState::Excluded);
}

TEST(TCustomField, SqlLiteralsAndDisplayTexts) {
  struct Caso {
    std::unique_ptr<TBaseField> campo;
    QString sql;
    QString texto;
  };
  auto texto = [](const QString& v) {
    auto f = std::make_unique<TStringField>(nullptr, QStringLiteral("t"), QString(), TKeyField::Normal, QString(), 0);
    f->SetValue(v);
    return f;
  };
  auto moeda = [](const char* v) {
    auto f =
        std::make_unique<TCurrencyField>(nullptr, QStringLiteral("c"), QString(), TKeyField::Normal, Currency(), 4);
    f->SetValue(C(v));
    return f;
  };
  auto inteiro = std::make_unique<TIntegerField>(nullptr, QStringLiteral("i"), QString(), TKeyField::Normal, -42);
  auto grande = std::make_unique<TInt64Field>(nullptr, QStringLiteral("g"), QString(), TKeyField::Normal,
                                              std::int64_t(9000000000LL));
  auto sim = std::make_unique<TBooleanField>(nullptr, QStringLiteral("b"), QString(), TKeyField::Normal, true);
  auto nao = std::make_unique<TBooleanField>(nullptr, QStringLiteral("b"), QString(), TKeyField::Normal, false);
  auto data =
      std::make_unique<TDateField>(nullptr, QStringLiteral("d"), QString(), TKeyField::Normal, QDate(2019, 9, 4));
  auto hora = std::make_unique<TTimeField>(nullptr, QStringLiteral("h"), QString(), TKeyField::Normal, QTime(14, 5, 9));
  auto dataHora = std::make_unique<TDateTimeField>(nullptr, QStringLiteral("dh"), QString(), TKeyField::Normal,
                                                   QDateTime(QDate(2019, 9, 24), QTime(7, 0, 3)));
  auto tipo = std::make_unique<TEnumField<TTipoPontucao>>(nullptr, QStringLiteral("tipo"), QString(), TKeyField::Normal,
                                                          TTipoPontucao::Debito, -1);
  auto generico =
      std::make_unique<TCustomField<std::int32_t>>(nullptr, QStringLiteral("x"), QString(), TKeyField::Normal, 7);
  Caso casos[] = {
      {texto(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"), QStringLiteral("O'Brien")},
      {texto(QStringLiteral("C:\\")), QStringLiteral("'C:\\\\'"), QStringLiteral("C:\\")},
      {texto(QString()), QStringLiteral("''"), QString()},
      {std::move(inteiro), QStringLiteral("-42"), QStringLiteral("-42")},
      {std::move(grande), QStringLiteral("9000000000"), QStringLiteral("9000000000")},
      {moeda("1234.5"), QStringLiteral("1234.5"), QStringLiteral("1234,5")},
      {moeda("10"), QStringLiteral("10"), QStringLiteral("10")},
      {moeda("-0.5"), QStringLiteral("-0.5"), QStringLiteral("-0,5")},
      {moeda("0.0001"), QStringLiteral("0.0001"), QStringLiteral("0,0001")},
      {std::move(sim), QStringLiteral("'S'"), QStringLiteral("S")},
      {std::move(nao), QStringLiteral("'N'"), QStringLiteral("N")},
      {std::move(data), QStringLiteral("'2019-09-04'"), QStringLiteral("04/09/2019")},
      {std::move(hora), QStringLiteral("'14:05:09'"), QStringLiteral("14:05:09")},
      {std::move(dataHora), QStringLiteral("'2019-09-24 07:00:03'"), QStringLiteral("24/09/2019 07:00:03")},
      {std::move(tipo), QStringLiteral("2"), QStringLiteral("Debito")},
      {std::move(generico), QStringLiteral("7"), QStringLiteral("7")},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.campo->GetValueToSQL(), c.sql) << c.campo->FieldName().toStdString();
    EXPECT_EQ(c.campo->ToString(), c.texto) << c.campo->FieldName().toStdString();
    EXPECT_EQ(c.campo->ToKey(), QLatin1Char('[') + c.texto + QStringLiteral("] "));
  }
  // The recorded value has its own literal.
  TIntegerField f(nullptr, QStringLiteral("i"), QString(), TKeyField::Normal, 0);
  f.SetValue(5);
  f.SetRecordedValue(3);
  EXPECT_EQ(f.GetValueToSQL(), QStringLiteral("5"));
  EXPECT_EQ(f.GetRecordedValueToSQL(), QStringLiteral("3"));
}

TEST(TCustomField, SetValueBySqlStoresWithoutSideEffects) {
  TRegistro r;
  r.SetState(TState::Ready);
  TEscuta escuta;
  escuta.Ligar(r.Nome);
  r.Nome.SetValueBySQL(QStringLiteral("ABCDEF"));  // no cut either
  EXPECT_EQ(r.Nome.Value(), QStringLiteral("ABCDEF"));
  EXPECT_FALSE(r.Nome.IsNull());
  EXPECT_EQ(r.Nome.OldValue(), QString());
  EXPECT_TRUE(escuta.chamadas.empty());
  EXPECT_EQ(r.State(), TState::Ready);

  r.Tipo.SetValueBySQL(2);
  EXPECT_EQ(r.Tipo.Value(), TTipoPontucao::Debito);
  r.Valor.SetValueBySQL(QStringLiteral("1234.5600"));
  EXPECT_EQ(r.Valor.Value(), C("1234.56"));
  r.Id.SetValueBySQL(qlonglong(77));
  EXPECT_EQ(r.Id.Value(), 77);
  TDateTimeField dh(nullptr, QStringLiteral("dh"), QString(), TKeyField::Normal, CampoUtil::DataHoraZero());
  dh.SetValueBySQL(QDate(2020, 2, 29));  // date-time from a date
  EXPECT_EQ(dh.Value(), QDateTime(QDate(2020, 2, 29), QTime(0, 0)));
}

TEST(TCustomField, SetValueBySqlConversionsAndTheirErrors) {
  struct CasoBool {
    QVariant valor;
    bool esperado;
  };
  const CasoBool booleanos[] = {{QStringLiteral("s"), true},  {QStringLiteral("S"), true}, {QStringLiteral("N"), false},
                                {QStringLiteral("x"), false}, {QVariant(true), true},      {QVariant(false), false}};
  for (const CasoBool& c : booleanos) {
    TBooleanField b(nullptr, QStringLiteral("b"), QString(), TKeyField::Normal, !c.esperado);
    b.SetValueBySQL(c.valor);
    EXPECT_EQ(b.Value(), c.esperado) << c.valor.toString().toStdString();
  }

  // A failed conversion leaves value and null flag as they were.
  TBooleanField b(nullptr, QStringLiteral("b"), QString(), TKeyField::Normal, true);
  try {
    b.SetValueBySQL(1);
    FAIL() << "integer accepted";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("BOLEANO: O valor informado não é uma string válida"));
  }
  EXPECT_TRUE(b.IsNull());
  EXPECT_TRUE(b.Value());

  TEnumField<TTipoPontucao> tipo(nullptr, QStringLiteral("tipo"), QString(), TKeyField::Normal, TTipoPontucao::Sem, -1);
  try {
    tipo.SetValueBySQL(QStringLiteral("2"));
    FAIL() << "text accepted";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ENUMERATOR: O valor informado não é um inteiro"));
  }
  EXPECT_TRUE(tipo.IsNull());
  EXPECT_THROW(tipo.SetValueBySQL(9), EConvertError);

  TIntegerField i(nullptr, QStringLiteral("i"), QString(), TKeyField::Normal, 4);
  EXPECT_THROW(i.SetValueBySQL(QStringLiteral("abc")), EInvalidCast);
  EXPECT_TRUE(i.IsNull());
  EXPECT_EQ(i.Value(), 4);
  i.SetValueBySQL(QStringLiteral(" 12 "));
  EXPECT_EQ(i.Value(), 12);
  TDateField d(nullptr, QStringLiteral("d"), QString(), TKeyField::Normal, CampoUtil::DiaZero());
  EXPECT_THROW(d.SetValueBySQL(QStringLiteral("31/02/2020")), EInvalidCast);
}

TEST(TCustomField, ClearNullAndNew) {
  TDateField d(nullptr, QStringLiteral("d"), QString(), TKeyField::Normal, CampoUtil::DiaZero());
  d.ClearValue();  // never written, made not null
  EXPECT_FALSE(d.IsNull());
  EXPECT_EQ(d.GetValueToSQL(), QStringLiteral("'1899-12-30'"));

  TRegistro r;
  TEscuta escuta;
  escuta.Ligar(r.Nome);
  r.Nome.SetValue(QStringLiteral("XY"));
  r.SetState(TState::Ready);
  r.Nome.SetIsNull();
  EXPECT_TRUE(r.Nome.IsNull());
  EXPECT_EQ(r.Nome.Value(), QString());
  EXPECT_EQ(r.Nome.OldValue(), QStringLiteral("XY"));
  ASSERT_EQ(escuta.chamadas.size(), 2u);
  EXPECT_FALSE(escuta.chamadas.back().valor.isValid());
  EXPECT_EQ(r.State(), TState::Ready);

  TStringField s(nullptr, QStringLiteral("s"), QString(), TKeyField::Normal, QStringLiteral("padrão"), 0);
  s.SetValue(QStringLiteral("A"));
  s.SetRecordedValue(QStringLiteral("B"));
  s.ClearValue();
  EXPECT_EQ(s.Value(), QStringLiteral("padrão"));
  EXPECT_EQ(s.OldValue(), QStringLiteral("A"));
  s.SetIsNew();
  EXPECT_TRUE(s.IsNull());
  EXPECT_EQ(s.Value(), QString());
  EXPECT_EQ(s.OldValue(), QString());
  EXPECT_EQ(s.RecordedValue(), QString());
  EXPECT_EQ(s.DefaultValue(), QStringLiteral("padrão"));
}

TEST(TCustomField, ConstructionAndRefusedKeys) {
  TInt64Field chave(nullptr, QStringLiteral("id"), QStringLiteral("ID"), TKeyField::AutoInc, 0);
  EXPECT_FALSE(chave.IsNull());  // an auto-increment key starts not null
  TIntegerField normal(nullptr, QStringLiteral("n"), QString(), TKeyField::PrimaryKey, 3);
  EXPECT_TRUE(normal.IsNull());
  EXPECT_EQ(normal.Value(), 3);
  EXPECT_EQ(normal.MaxSize(), 9);
  EXPECT_EQ(normal.FieldType(), TFieldType::Integer);

  auto mensagem = [](auto&& criar) {
    try {
      criar();
    } catch (const ENotImplemented& e) {
      return e.Message();
    }
    return QString();
  };
  EXPECT_EQ(mensagem([] { TCurrencyField(nullptr, "c", "", TKeyField::PrimaryKey, Currency(), 2); }),
            QStringLiteral("TCurrencyField não pode ser TKeyField.PrimaryKey"));
  EXPECT_EQ(mensagem([] { TBooleanField(nullptr, "b", "", TKeyField::PrimaryKey, false); }),
            QStringLiteral("TBooleanField não pode ser TKeyField.PrimaryKey"));
  EXPECT_EQ(
      mensagem([] { TEnumField<TTipoPontucao>(nullptr, "t", "", TKeyField::PrimaryKey, TTipoPontucao::Sem, -1); }),
      QStringLiteral("TEnumField<T> não pode ser TKeyField.PrimaryKey"));
}

TEST(TCustomField, CloneCopiesEveryMemberAndIsNotAColumnOfTheRecord) {
  TRegistro r;
  TEscuta escuta;
  escuta.Ligar(r.Valor);
  r.Valor.SetRegId(12);
  r.Valor.SetValue(C("3.5"));
  r.Valor.SetRecordedValue(C("1"));
  auto c = r.Valor.Clone();
  EXPECT_EQ(c->Parent(), &r);
  EXPECT_EQ(c->FieldName(), QStringLiteral("valor"));
  EXPECT_EQ(c->QtdeDecimals(), 2);
  EXPECT_EQ(c->RegId(), 12);
  EXPECT_FALSE(c->IsNull());
  EXPECT_EQ(c->Value(), C("3.5"));
  EXPECT_EQ(c->OldValue(), Currency());
  EXPECT_EQ(c->RecordedValue(), C("1"));
  EXPECT_EQ(r.Columns().size(), 4u);
  c->SetValue(C("4"));  // the callback came along
  ASSERT_EQ(escuta.chamadas.size(), 2u);
  EXPECT_EQ(escuta.chamadas.back().regId, 12);
  auto e = r.Tipo.CloneField();
  EXPECT_EQ(e->FieldType(), TFieldType::Enum);
  EXPECT_EQ(e->ToString(), QStringLiteral("Sem"));
}

TEST(TEnumField, IdentifiersOrdinalsAndStrToEnum) {
  TRegistro r;
  EXPECT_EQ(r.Tipo.AsInteger(), 0);
  EXPECT_EQ(r.Tipo.AsString(), QStringLiteral("Sem"));
  EXPECT_TRUE(r.Tipo.IsNull());
  EXPECT_EQ(r.Tipo.GetValue(), QVariant(0));

  TEscuta escuta;
  escuta.Ligar(r.Tipo);
  r.Tipo.StrToEnum(QStringLiteral("credito"));
  EXPECT_EQ(r.Tipo.Value(), TTipoPontucao::Credito);
  ASSERT_EQ(escuta.chamadas.size(), 1u);
  EXPECT_EQ(escuta.chamadas[0].valor, QVariant(1));
  EXPECT_EQ(escuta.chamadas[0].texto, QStringLiteral("Credito"));
  EXPECT_EQ(r.State(), TState::Insert);

  r.SetState(TState::Ready);
  r.Tipo.StrToEnum(QStringLiteral("CREDITO"));  // the member held: nothing happens
  EXPECT_EQ(escuta.chamadas.size(), 1u);
  EXPECT_EQ(r.State(), TState::Ready);

  EXPECT_THROW(r.Tipo.StrToEnum(QString()), EAbort);
  EXPECT_THROW(r.Tipo.StrToEnum(QStringLiteral("Bonus")), EAbort);
  EXPECT_EQ(r.Tipo.Value(), TTipoPontucao::Credito);
  EXPECT_EQ(escuta.chamadas.size(), 1u);
  EXPECT_EQ(r.State(), TState::Ready);
}

// The text literals must mean the same text to the server, whatever quotes
// and backslashes they hold.
class SqlLiteral : public testsupport::DatabaseTest {};

TEST_F(SqlLiteral, TextLiteralsReadBackUnchanged) {
  QSqlDatabase db = connection();
  const QString textos[] = {QStringLiteral("O'Brien"), QStringLiteral("C:\\"), QStringLiteral("\\'; --"),
                            QStringLiteral("a\\nb"),   QStringLiteral("''"),   QStringLiteral("ação ü"),
                            QStringLiteral("%_\\%"),   QStringLiteral("\"x\"")};
  for (const QString& t : textos) {
    TStringField f(nullptr, QStringLiteral("t"), QString(), TKeyField::Normal, QString(), 0);
    f.SetValue(t);
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ") + f.GetValueToSQL())) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), t) << f.GetValueToSQL().toStdString();
  }
}

}  // namespace
