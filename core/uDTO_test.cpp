#include "core/uDTO.h"

#include "core/uReturnCustom.h"

#include <gtest/gtest.h>

namespace {

struct TContaDto : TDto {
  QString GetTableName() const override { return QStringLiteral("contas"); }
  TInt64Field IdConta{Column(QStringLiteral("IdConta")), QStringLiteral("idConta"), QStringLiteral("ID"),
                      TKeyField::AutoInc, 0};
  TStringField Descricao{Column(QStringLiteral("Descricao")),
                         QStringLiteral("descricao"),
                         QString(),
                         TKeyField::Normal,
                         QStringLiteral("?"),
                         20};
  TCurrencyField Valor{
      Column(QStringLiteral("Valor")), QStringLiteral("valor"), QString(), TKeyField::Normal, Currency(1), 2};
};

// A record class on top of another one: its own columns are walked first.
struct TContaPagarDto : TContaDto {
  TBeginColumns inicio{this};
  TStringField Fornecedor{Column(QStringLiteral("Fornecedor")),
                          QStringLiteral("fornecedor"),
                          QString(),
                          TKeyField::ForeignField,
                          QString(),
                          40};
  TDateField Vencimento{Column(QStringLiteral("Vencimento")), QStringLiteral("vencimento"), QString(),
                        TKeyField::Normal, CampoUtil::DiaZero()};
};

struct TSemTabela : TDto {
  TIntegerField Codigo{Column(QStringLiteral("Codigo")), QStringLiteral("codigo"), QString(), TKeyField::Normal, 0};
};

struct TSemColunas : TDto {
  QString GetTableName() const override { return QStringLiteral("vazia"); }
};

TEST(TDto, StateWalksFromNewToExcluded) {
  TContaDto conta;
  EXPECT_EQ(conta.State(), TState::New);
  conta.Descricao.SetValue(QStringLiteral("Aluguel"));
  EXPECT_EQ(conta.State(), TState::Insert);
  conta.Valor.SetValue(Currency(10));  // a second write stays Insert
  EXPECT_EQ(conta.State(), TState::Insert);
  conta.SetState(TState::Ready);       // stored by the business object
  conta.Valor.SetValue(Currency(10));  // equal write
  EXPECT_EQ(conta.State(), TState::Ready);
  conta.Valor.SetValue(Currency(11));
  EXPECT_EQ(conta.State(), TState::Update);
  conta.SetForDeleting();
  EXPECT_EQ(conta.State(), TState::Delete);
  conta.Valor.SetValue(Currency(12));  // still marked for deletion
  EXPECT_EQ(conta.State(), TState::Delete);
  conta.SetState(TState::Excluded);  // deleted by the business object
  conta.Valor.SetValue(Currency(13));
  EXPECT_EQ(conta.State(), TState::Excluded);
  EXPECT_EQ(conta.Valor.Value(), Currency(12));
}

TEST(TDto, ChangeStateAndSetForDeletingFromEveryState) {
  struct Caso {
    TState inicio;
    TState aposChange;
    TState aposDelete;
  };
  const Caso casos[] = {
      {TState::New, TState::Insert, TState::New},       {TState::Insert, TState::Insert, TState::Delete},
      {TState::Ready, TState::Update, TState::Delete},  {TState::Update, TState::Update, TState::Delete},
      {TState::Delete, TState::Delete, TState::Delete}, {TState::Excluded, TState::Excluded, TState::Excluded},
  };
  for (const Caso& c : casos) {
    TContaDto a, b;
    a.SetState(c.inicio);
    a.ChangeState();
    EXPECT_EQ(a.State(), c.aposChange) << int(c.inicio);
    b.SetState(c.inicio);
    b.SetForDeleting();
    EXPECT_EQ(b.State(), c.aposDelete) << int(c.inicio);
  }
}

TEST(TDto, ColumnsAreWalkedOwnClassFirstInDeclarationOrder) {
  TContaPagarDto conta;
  QStringList nomes;
  for (const auto& c : conta.Columns()) {
    nomes << c.PropertyName;
    EXPECT_EQ(c.Field->Parent(), &conta);
  }
  EXPECT_EQ(nomes.join(QLatin1Char(',')), QStringLiteral("Fornecedor,Vencimento,IdConta,Descricao,Valor"));
  EXPECT_EQ(conta.FieldByProperty(QStringLiteral("Valor")), &conta.Valor);
  EXPECT_EQ(conta.FieldByProperty(QStringLiteral("valor")), nullptr);
  EXPECT_EQ(conta.PropertyOfFieldName(QStringLiteral("vencimento")), QStringLiteral("Vencimento"));
  EXPECT_EQ(conta.GetTableName(), QStringLiteral("contas"));
}

TEST(TDto, ToStringShowsTheFirstColumn) {
  TContaPagarDto pagar;
  EXPECT_EQ(pagar.ToString(), QString());  // first column null
  pagar.Fornecedor.SetValue(QStringLiteral("Atacado Sul"));
  EXPECT_EQ(pagar.ToString(), QStringLiteral("Atacado Sul"));
  TContaDto conta;  // an auto-increment key is not null
  EXPECT_EQ(conta.ToString(), QStringLiteral("0"));
  TSemColunas vazia;
  EXPECT_THROW(vazia.ToString(), EInvalidCast);
  TSemTabela semTabela;
  EXPECT_THROW(semTabela.GetTableName(), EAbstractError);
}

TEST(TDto, ClearResetsEveryColumnButNotTheState) {
  TContaDto conta;
  conta.Descricao.SetValue(QStringLiteral("Luz"));
  conta.Valor.SetValue(Currency(7));
  conta.SetState(TState::Update);
  conta.Clear();
  EXPECT_EQ(conta.State(), TState::Update);
  EXPECT_EQ(conta.Descricao.Value(), QStringLiteral("?"));
  EXPECT_EQ(conta.Descricao.OldValue(), QStringLiteral("Luz"));
  EXPECT_EQ(conta.Valor.Value(), Currency(1));
  for (const auto& c : conta.Columns()) EXPECT_FALSE(c.Field->IsNull()) << c.PropertyName.toStdString();
}

TEST(TDto, CalcFieldsHandlerIsTheRecordsOwnUntilReplaced) {
  struct TComCalculo : TContaDto {
    int chamadas = 0;
    void DoCalcFields(TObjLstTable*) override { ++chamadas; }
  } r;
  ASSERT_TRUE(r.OnCalcFields());
  r.OnCalcFields()(nullptr);
  EXPECT_EQ(r.chamadas, 1);
  int outro = 0;
  r.SetOnCalcFields([&outro](TObjLstTable*) { ++outro; });
  r.OnCalcFields()(nullptr);
  EXPECT_EQ(r.chamadas, 1);
  EXPECT_EQ(outro, 1);
}

TEST(TReturnCustom, ResultsReportFailureUntilFilledAndClearOnlyForgetsTheValue) {
  TReturnBoolean b;
  EXPECT_TRUE(b.HasError);
  b = {false, true, QString()};
  b.Clear();
  EXPECT_TRUE(b.HasError);
  EXPECT_FALSE(b.Value);

  TContaDto conta;
  TReturnCustom<TContaDto> r;
  r.HasError = false;
  r.Value = &conta;
  r.Mensage = QStringLiteral("x");
  r.Clear();
  EXPECT_TRUE(r.HasError);
  EXPECT_EQ(r.Value, nullptr);
  EXPECT_TRUE(r.Mensage.isEmpty());
  EXPECT_EQ(conta.Descricao.Value(), QStringLiteral("?"));  // still alive, still the caller's
}

}  // namespace
