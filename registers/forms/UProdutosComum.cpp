/*
 * Gathers what the product screens share: lookups shown in an auxiliary list, combo boxes whose
 * items carry a code in brackets, and changes of one column over many products. For a lookup, a
 * Consulta function builds the query and Escolher shows it and hands back the chosen row. For a
 * change, ColunaAplicar finds the column in a fixed table, TextoConfirmacao words the question,
 * MontarAlteracao turns the typed value into an UPDATE with its values or into an error text, and
 * ExecutarAlteracao runs it. Building and running are separate, so the error text has to be looked
 * at between the two.
 */
#include "registers/forms/UProdutosComum.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UlstAuxiliar.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <array>

namespace ProdutosComum {

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// part in brackets is the code that CodigoAtual reads: "[CX] CAIXA" gives CX.
const QStringList& Unidades() {
  static const QStringList u = [] {
    static const char* const itens[] = {
      "[AM] AMPOLA",
      "[BD] BALDE",
      "[BJ] BANDEJA",
      "[BR] BARRA",
      "[BIS] BISNAGA",
      "[BL] BLOCO",
      "[BOB] BOBINA",
      "[BOM] BOMBONA",
      "[CTE] CARTELA",
      "[CT] CENTO",
      "[CJ] CONJUNTO",
      "[CM] CENTIMETRO",
      "[CM2] CENTIMETRO QUADRADO",
      "[CX] CAIXA",
      "[DZ] DUZIA",
      "[EMB] EMBALAGEM",
      "[FD] FARDO",
      "[FL] FOLHA",
      "[FR] FRASCO",
      "[GL] GALÃO",
      "[GF] GARRAFA",
      "[G] GRAMAS",
      "[JG] JOGO",
      "[KG] QUILOGRAMA",
      "[KIT] KIT",
      "[LT] LATA",
      "[L] LITRO",
      "[M] METRO",
      "[M2] METRO QUADRADO",
      "[M3] METRO CÚBICO",
      "[MIL] MILHEIRO",
      "[ML] MILILITRO",
      "[MWH] MEGAWATT HORA",
      "[PCT] PACOTE",
      "[PAL] PALETE",
      "[PAR] PARES",
      "[PC] PEÇA",
      "[PT] POTE",
      "[K] QUILATE",
      "[RES] RESMA",
      "[RO] ROLO",
      "[SC] SACO",
      "[SCL] SACOLA",
      "[TB] TAMBOR",
      "[TNQ] TANQUE",
      "[TON] TONELADA",
      "[TBO] TUBO",
      "[UN] UNIDADE",
      "[VAS] VASILHAME",
      "[VD] VIDRO",
    };
    QStringList l;
    for (const char* i : itens) l << QString::fromUtf8(i);
    return l;
  }();
  return u;
}

// Returns false, with linha untouched, when the list is cancelled or has no row. On true, each
// field of the chosen row is put in linha under its name in the query, replacing an entry of the
// same name and keeping the others.
bool Escolher(QWidget* pai, QSqlDatabase conexao, const TConsultaAuxiliar& consulta, QVariantMap& linha) {
  TlstAuxiliar lst(pai, conexao, true);
  lst.setWindowTitle(consulta.Caption);
  lst.zrqAuxiliar->SetSQL(consulta.SQL);
  // The parameters exist only once the SQL is set, and need their values before Open runs the
  // query.
  for (auto it = consulta.Parametros.cbegin(); it != consulta.Parametros.cend(); ++it)
    lst.zrqAuxiliar->ParamByName(it.key()).SetValue(it.value());
  for (const QString& c : consulta.Ocultar) lst.SetOcultarCampo(c);
  if (consulta.EmBranco) lst.SetEmBranco();
  lst.Open();
  // A list can be accepted while empty; there is then no current row to copy.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return false;
  for (int i = 0; i < lst.zrqAuxiliar->FieldCount(); ++i) {
    const TField& f = lst.zrqAuxiliar->Fields(i);
    linha.insert(f.FieldName, f.Value());
  }
  return true;
}

// The column aliases are also the keys under which Escolher returns the row, so changing a caption
// here changes the key its callers must read. LIKE "%%" matches any text.
TConsultaAuxiliar ConsultaNCM() {
  return {QStringLiteral("Lista auxiliar de NCM"),
          {QStringLiteral("SELECT"), QStringLiteral("  codNcm AS \"NCM\", descricao AS \"Descrição\","),
           QStringLiteral("  pInternacional AS \"% Imp. Internacional\", pNacional AS \"% Imp. Nacional\","),
           QStringLiteral("  pEstadual AS \"% Imp. Estadual\", pMunicipal AS \"% Imp. Municipal\""),
           QStringLiteral("FROM ncm"), QStringLiteral("WHERE codncm LIKE \"%%\" OR descricao LIKE \"%%\""),
           QStringLiteral("ORDER BY codNcm")},
          {}, {}, false};
}

// A CEST may be registered for a whole NCM or for just its beginning, so the code is compared
// along with its prefixes of 7 down to 2 digits: 22021000 also finds rows for 2202100, 220210,
// 22021, 2202, 220 and 22.
TConsultaAuxiliar ConsultaCEST(const QString& ncm) {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de CEST"),
                      {QStringLiteral("SELECT"), QStringLiteral("  codCest AS \"CEST\", descricao AS \"Descrição\""),
                       QStringLiteral("FROM cest"),
                       QStringLiteral("WHERE codNcm IN (:ncm, SUBSTRING(:ncm, 1, 7), SUBSTRING(:ncm, 1, 6), "
                                      "SUBSTRING(:ncm, 1, 5), SUBSTRING(:ncm, 1, 4), SUBSTRING(:ncm, 1, 3), "
                                      "SUBSTRING(:ncm, 1, 2))"),
                       QStringLiteral("  AND (codCest LIKE \"%%\" OR descricao LIKE \"%%\")"),
                       QStringLiteral("ORDER BY codCest")},
                      {},
                      {},
                      false};
  // One value serves the seven places where :ncm appears.
  c.Parametros.insert(QStringLiteral("ncm"), ncm);
  return c;
}

TConsultaAuxiliar ConsultaCFOP(QSqlDatabase conexao) {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de CFOPs"),
                      {QStringLiteral("SELECT"), QStringLiteral("  codCfop AS \"CFOP\", descricao AS \"Descrição\""),
                       QStringLiteral("FROM cfops"), QStringLiteral("WHERE codCfop LIKE \"5%\"")},
                      {},
                      {},
                      false};
  // With NFC-e on, the CFOPs of its nature of operation; while no nature is
  // chosen for NFC-e (a new shop) every CFOP of internal sales, so that the
  // first product can be given one.
  if (GetConfig(QStringLiteral("NFCe"), QStringLiteral("ativado"), false, conexao).toBool()) {
    // Zero, the default, stands for no nature chosen; the restriction is then left out.
    const int natureza = GetConfig(QStringLiteral("NFCe"), QStringLiteral("natOp"), 0, conexao).toInt();
    if (natureza > 0) {
      // The condition and its parameter are added together, since Escolher looks up each parameter
      // by name in the query.
      c.SQL << QStringLiteral("  AND idNatOp = :natOp");
      c.Parametros.insert(QStringLiteral("natOp"), natureza);
    }
  }
  // Added last, after the optional condition. AND binds tighter than OR, so without the
  // parentheses a match on the description would bring in CFOPs that do not begin with 5.
  c.SQL << QStringLiteral("  AND (codCfop LIKE \"%%\" OR descricao LIKE \"%%\")");
  return c;
}

// Lists only the natures registered for the given CST. The row carries both the id and the code of
// the nature, the two values that a change of form Par writes.
TConsultaAuxiliar ConsultaNatReceita(const QString& cst) {
  TConsultaAuxiliar c{QStringLiteral("Lista auxiliar de Natureza de Receita"),
                      {QStringLiteral("SELECT"),
                       QStringLiteral("  idNatReceita AS \"Cód. Fiscal\", natReceita AS \"Cód. Natureza da Receita\","),
                       QStringLiteral("  descricao AS \"Descrição\""), QStringLiteral("FROM nat_receita"),
                       QStringLiteral("WHERE cst = :cst"),
                       QStringLiteral("  AND (idNatReceita LIKE \"%%\" OR natReceita LIKE \"%%\" OR descricao LIKE \"%%\")")},
                      {},
                      {},
                      false};
  c.Parametros.insert(QStringLiteral("cst"), cst);
  return c;
}

QPushButton* BotaoPesquisa(QWidget* pai, const QString& nome) {
  QPushButton* b = FormBase::NovoBotao(pai, nome, QStringLiteral(". . ."), QStringLiteral("Pesquisar"));
  b->setMinimumWidth(30);
  b->setMaximumWidth(36);
  return b;
}

void Preencher(QComboBox* combo, const QStringList& itens) {
  combo->clear();
  combo->addItems(itens);
  // QComboBox selects the first item when an empty box is filled; -1 undoes that, so nothing
  // counts as chosen until the user or SelecionarCodigo picks an item.
  combo->setCurrentIndex(-1);
}

void SelecionarCodigo(QComboBox* combo, const QString& codigo, int padrao) {
  QStringList itens;
  for (int i = 0; i < combo->count(); ++i) itens << combo->itemText(i);
  const int i = IndiceDoCodigo(itens, codigo, padrao, false);
  // An index outside the list, for instance from a default that this combo does not have, leaves
  // the box with no choice.
  combo->setCurrentIndex(i >= 0 && i < combo->count() ? i : -1);
}

QString CodigoAtual(const QComboBox* combo) {
  // With no choice the code is empty, which MontarAlteracao refuses for the CFOP.
  if (combo->currentIndex() < 0) return {};
  return CodigoEntreColchetes(combo->currentText());
}

namespace {

using enum TFormaValor;
// These names go straight into the UPDATE, while the values are bound, so each must be spelled
// exactly as the database column, natComtribuicaoEstPIS included. The second name is used only by
// the form Par. The description completes the sentence of TextoConfirmacao, hence its article and
// final full stop.
const std::array kColunas = {
    TColunaAplicar{"ncm", "", Texto, "o código do NCM."},
    TColunaAplicar{"cest", "", Texto, "o código do CEST."},
    TColunaAplicar{"valCompra", "", Fator, "o valor de compra."},
    TColunaAplicar{"valVenda", "", Fator, "o valor de venda."},
    TColunaAplicar{"IAT", "", Codigo, "o IAT."},
    TColunaAplicar{"tpManufatura", "", Codigo, "o indicador de produção."},
    TColunaAplicar{"EstoqueMin", "", Numero, "o estoque mínimo."},
    TColunaAplicar{"un", "", Codigo, "a unidade."},
    TColunaAplicar{"cstICMSEnt", "", Codigo, "o CST do ICMS de entrada."},
    TColunaAplicar{"pRedICMSEnt", "", Numero, "o % de redução do ICMS de entrada."},
    TColunaAplicar{"pICMSEnt", "", Numero, "o % do ICMS de entrada."},
    TColunaAplicar{"pRedICMSSTEnt", "", Numero, "o % de redução do ICMS ST de entrada."},
    TColunaAplicar{"pAgrICMSSTEnt", "", Numero, "o % de agregação do ICMS ST de entrada."},
    TColunaAplicar{"pICMSSTEnt", "", Numero, "o % do ICMS ST de entrada."},
    TColunaAplicar{"cstPISEnt", "", Codigo, "o CST do PIS de entrada."},
    TColunaAplicar{"pPISEnt", "", Numero, "o % do PIS de entrada."},
    TColunaAplicar{"cstCOFINSEnt", "", Codigo, "o CST do COFINS de entrada."},
    TColunaAplicar{"pCOFINSEnt", "", Numero, "o % do COFINS de entrada."},
    TColunaAplicar{"natComtribuicaoEstPIS", "", Codigo, "a natureza da contribuição do estorno do PIS."},
    TColunaAplicar{"natComtribuicaoEstCOFINS", "", Codigo, "a natureza da contribuição do estorno do COFINS."},
    TColunaAplicar{"cstIPIEnt", "", Codigo, "o CST do IPI de entrada."},
    TColunaAplicar{"pIPIEnt", "", Numero, "o % do IPI de entrada."},
    TColunaAplicar{"cstICMS", "", Codigo, "o CST do ICMS de saída."},
    TColunaAplicar{"pRedICMS", "", Numero, "o % de redução do ICMS de saída."},
    TColunaAplicar{"pICMS", "", Numero, "o % do ICMS de saída."},
    TColunaAplicar{"pRedICMSST", "", Numero, "o % de redução do ICMS ST de saída."},
    TColunaAplicar{"pAgrICMSST", "", Numero, "o % de agregação do ICMS ST de saída."},
    TColunaAplicar{"pICMSST", "", Numero, "o % do ICMS ST de saída."},
    TColunaAplicar{"pSN", "", Numero, "o % do Simples Nacional."},
    TColunaAplicar{"cstPIS", "", Codigo, "o CST do PIS de saída."},
    TColunaAplicar{"pPIS", "", Numero, "o % do PIS de saída."},
    TColunaAplicar{"idNatReceitaPIS", "natReceitaPIS", Par, "a natureza da receita do PIS de saída."},
    TColunaAplicar{"cstCOFINS", "", Codigo, "o CST do COFINS de saída."},
    TColunaAplicar{"pCOFINS", "", Numero, "o % do COFINS de saída."},
    TColunaAplicar{"idNatReceitaCOFINS", "natReceitaCOFINS", Par, "a natureza da receita do COFINS de saída."},
    TColunaAplicar{"natCreditoEstPIS", "", Codigo, "a natureza do crédito do estorno do PIS."},
    TColunaAplicar{"natCreditoEstCOFINS", "", Codigo, "a natureza do crédito do estorno do COFINS."},
    TColunaAplicar{"cstIPI", "", Codigo, "o CST do IPI de saída."},
    TColunaAplicar{"pIPI", "", Numero, "o % do IPI de saída."},
    TColunaAplicar{"exIPI", "", TextoPonto, "o Código EX (conforme a tabela do IPI)."},
    TColunaAplicar{"codCfop", "", Texto, "o código do CFOP."},
};

// A number typed with the decimal comma (thousands points allowed).
bool LerNumero(const QString& texto, Currency& valor) {
  // Two steps have to succeed: normalising the typed text and converting it. If the first fails,
  // the second is skipped and valor becomes zero, so callers go by the result and not by the
  // number.
  QString normal;
  bool ok = TStrHelper::NumeroDigitado(texto, normal);
  valor = ok ? Currency::FromString(normal, &ok) : Currency();
  return ok;
}

}  // namespace

// The comparison is exact, capitals included. The pointer is into the constant table, so it stays
// valid and is not to be deleted; an unknown column gives null.
const TColunaAplicar* ColunaAplicar(const QString& coluna) {
  for (const TColunaAplicar& c : kColunas)
    if (QString::fromLatin1(c.Coluna) == coluna) return &c;
  return nullptr;
}

QString TextoConfirmacao(const TColunaAplicar& c) {
  return QStringLiteral("Esta opção irá alterar PERMANENTEMENTE ") + QString::fromUtf8(c.Descricao) +
         QStringLiteral("\r\rDeseja continuar?");
}

// On a refused value only Erro is filled and the SQL stays empty, so the caller checks Erro before
// running the change. condicao enters the SQL as given and needs one question mark for each item
// of valoresCondicao.
TAlteracao MontarAlteracao(const TColunaAplicar& c, const QString& valor, const QString& valor2, const QDate& hoje,
                           const QString& condicao, const QVariantList& valoresCondicao) {
  TAlteracao a;
  const QString col = QString::fromLatin1(c.Coluna);
  // The usual assignment; Fator replaces it and Par extends it.
  QString atribuicao = col + QStringLiteral(" = ?");
  switch (c.Forma) {
    case Codigo:
    case Texto:
      // The CFOP is the one column here that may not be left blank; for the others an empty text
      // is written as it is.
      if (col == QLatin1String("codCfop") && valor.trimmed().isEmpty()) {
        a.Erro = QStringLiteral("Selecione o CFOP antes de aplicar.");
        return a;
      }
      a.Valores << valor;
      break;
    case TextoPonto:
      // Works on a copy, since valor is constant: "0,1" is written as "0.1".
      a.Valores << QString(valor).replace(QLatin1Char(','), QLatin1Char('.'));
      break;
    case Numero: {
      Currency n;
      if (!LerNumero(valor, n)) {
        a.Erro = QStringLiteral("Informe um número válido.");
        return a;
      }
      a.Valores << TCurrencyHelper::ToSQL(n);
      break;
    }
    case Fator: {
      Currency n;
      if (!LerNumero(valor, n)) {
        a.Erro = QStringLiteral("Informe um número válido.");
        return a;
      }
      // The typed number is a percentage added to each product's own price: 10 becomes 0.1, and a
      // price of 20.00 goes to 20.00 + 20.00 * 0.1 = 22.00. With four decimals kept, 12,346
      // becomes 0.1235. A NULL price stays NULL.
      atribuicao = col + QStringLiteral(" = ") + col + QStringLiteral(" + (") + col + QStringLiteral(" * ?)");
      // The percentage over 100, kept to 4 decimals.
      a.Valores << TCurrencyHelper::ToSQL(Currency::FromDoubleHalfEven(n.ToDouble() / 100.0));
      break;
    }
    case Par:
      // The second question mark follows the first, so the id is bound before the code. A blank
      // one is written as NULL, each on its own.
      atribuicao += QStringLiteral(", ") + QString::fromLatin1(c.Coluna2) + QStringLiteral(" = ?");
      a.Valores << (valor.trimmed().isEmpty() ? QVariant() : QVariant(valor.trimmed()))
                << (valor2.trimmed().isEmpty() ? QVariant() : QVariant(valor2.trimmed()));
      break;
  }
  // The question marks are bound by position: first those of the assignment, then the date, then
  // those of the condition. The values are appended in that same order, and changing one side
  // alone would write values into the wrong columns.
  a.SQL = QStringLiteral("UPDATE produtos SET ") + atribuicao + QStringLiteral(", dtAtualizacao = ? WHERE ") + condicao;
  a.Valores << hoje;
  a.Valores << valoresCondicao;
  return a;
}

// Throws when the statement cannot be prepared or run, otherwise returns the number of rows the
// driver reports. It neither opens nor commits a transaction; that is left to the caller.
int ExecutarAlteracao(QSqlDatabase conexao, const TAlteracao& a) {
  QSqlQuery q(conexao);
  if (!q.prepare(a.SQL)) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
  for (const QVariant& v : a.Valores) q.addBindValue(v);
  if (!q.exec()) throw Exception(QStringLiteral("SQL Error: ") + q.lastError().text());
  return q.numRowsAffected();
}

}  // namespace ProdutosComum
