/*
 * Carries products from the database to the label printer or the A4 report. A filter is built as a
 * condition plus named values and applied to the list query, whose current row becomes a print
 * item. Printing checks the model and column settings first, then Preparar copies the remaining
 * settings and the items into a printer object, and only then does Imprimir send anything.
 * Settings are read through the one connection held in fConexao and are not cached, so a changed
 * setting counts from the next call.
 */
#include "devices/uImpressaoEtiquetas.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/UString.h"
#include "devices/uEtiquetaBematech.h"
#include "devices/uEtiquetaElgin.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDate>

namespace {

const QString kGrupo = QStringLiteral("Etiqueta");
// Used both to write the last print date and to read it back; changing it makes dates already
// stored unreadable unless they are in ISO form.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

}  // namespace

// Case and surrounding blanks are ignored, so " Sim " counts as yes. Whatever is not listed, an
// empty value included, means no.
bool ConfigVerdadeira(const QVariant& AValor) {
  const QString t = AValor.toString().trimmed().toLower();
  return t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("s") ||
         t == QLatin1String("sim") || t == QLatin1String("t");
}

TImpressaoEtiquetas::TImpressaoEtiquetas(QSqlDatabase AConexao)
    : fConexao(std::move(AConexao)), fDireta(std::make_unique<TEtiquetaDireta>()) {}

TImpressaoEtiquetas::~TImpressaoEtiquetas() = default;

QVariant TImpressaoEtiquetas::Config(const char* AChave, const QVariant& APadrao) const {
  return GetConfig(kGrupo, QString::fromLatin1(AChave), APadrao, fConexao);
}

// The default takes the same route through text as a stored value. Blanks around the number are
// accepted, but a blank text or "12.5" raises and does not fall back to APadrao.
int TImpressaoEtiquetas::ConfigInt(const char* AChave, int APadrao) const {
  const QString texto = Config(AChave, APadrao).toString().trimmed();
  bool ok = false;
  const int v = texto.toInt(&ok);
  if (!ok)
    throw Exception(QStringLiteral("A configuração de etiqueta \"%1\" guarda \"%2\", que não é um número. "
                                   "Corrija-a em \"Configurar Etiqueta\".")
                        .arg(QString::fromLatin1(AChave), texto));
  return v;
}

// ---------------------------------------------------------------- product list

QStringList TImpressaoEtiquetas::ListaGrupos() const {
  return MontarListaSQL(fConexao, QStringLiteral("SELECT * FROM grupo_produtos ORDER BY descricao"),
                        QStringLiteral("descricao"), QStringLiteral("- Todos"), QStringLiteral("idGrupoProduto"));
}

// Index 0 is the "all groups" entry and a negative index means nothing is selected; both give no
// group. The whole text between the brackets must be a number: "[12] Bebidas" gives 12, while "[1
// OR 1=1] X" raises.
std::optional<int> TImpressaoEtiquetas::CodigoGrupo(int AIndice, const QString& AItem) {
  if (AIndice <= 0) return std::nullopt;
  const QString codigo = CodigoEntreColchetes(AItem).trimmed();
  bool ok = false;
  const int v = codigo.toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("O grupo \"%1\" não tem um código válido.").arg(AItem));
  return v;
}

QDate TImpressaoEtiquetas::UltimaAtualizacao() const {
  const QDate ontem = QDate::currentDate().addDays(-1);
  const QString texto = Config("UltimaAtualizacao", ontem.toString(kFormatoData)).toString().trimmed();
  QDate d = QDate::fromString(texto, kFormatoData);
  // The ISO form is tried second, so a date stored as 2026-12-10 is read too; a text that fits
  // neither form raises.
  if (!d.isValid()) d = QDate::fromString(texto, Qt::ISODate);
  if (!d.isValid())
    throw Exception(QStringLiteral("A data da última impressão de etiquetas (\"%1\") não é uma data válida.")
                        .arg(texto));
  return d;
}

// Condicao and Parametros must stay in step: each :name in the text has a value under the same
// name, because AplicarFiltro binds whatever the map holds.
TImpressaoEtiquetas::TFiltro TImpressaoEtiquetas::FiltroProdutos(std::optional<int> AGrupo,
                                                                 bool ASomenteAlterados) const {
  TFiltro f;
  f.Condicao = QStringLiteral("p.status = \"A\"");
  if (AGrupo) {
    f.Condicao += QStringLiteral(" AND p.idGrupoProduto = :etqGrupo");
    f.Parametros.insert(QStringLiteral("etqGrupo"), *AGrupo);
  }
  if (ASomenteAlterados) {
    // Strictly later: a product whose value equals the stored date stays out.
    f.Condicao += QStringLiteral(" AND p.dtAtualizacao > :etqAtualizacao");
    f.Parametros.insert(QStringLiteral("etqAtualizacao"), UltimaAtualizacao());
  }
  return f;
}

void TImpressaoEtiquetas::AplicarFiltro(TQuery& AProdutos, const TFiltro& AFiltro) {
  // Copied before SQLAddWhere changes the text, since it is the only way back if the filtered
  // query fails.
  const QStringList guardado = AProdutos.SQL();
  try {
    SQLAddWhere(AProdutos, AFiltro.Condicao, false);
    // Values are bound after the condition is in the SQL, because the parameter names come from
    // that text.
    for (auto i = AFiltro.Parametros.cbegin(); i != AFiltro.Parametros.cend(); ++i)
      AProdutos.ParamByName(i.key()).SetValue(i.value());
    AProdutos.Open();
  } catch (const std::exception& e) {
    // A second failure while restoring is swallowed on purpose, so that the caller gets the error
    // that made the filter fail and not a later one.
    try {
      AProdutos.Close();
      AProdutos.SQL() = guardado;
      AProdutos.Open();
    } catch (const std::exception&) {
    }
    throw Exception(Exception::Rethrown(QStringLiteral("Não foi possível filtrar a lista de produtos."), e));
  }
}

// The LEFT JOIN keeps products that have no group; an inner join would drop them from the search.
QStringList TImpressaoEtiquetas::SQLBusca(std::optional<int> AGrupo) {
  QStringList l = {QStringLiteral("SELECT"),
                   QStringLiteral("  p.idProduto AS \"Id. Produto\","),
                   QStringLiteral("  p.codBarras AS \"Cod. Barras\","),
                   QStringLiteral("  p.nome AS Nome,"),
                   QStringLiteral("  p.referencia AS \"Referência\","),
                   QStringLiteral("  g.descricao AS \"grupo\","),
                   QStringLiteral("  p.un AS \"Unid.\","),
                   QStringLiteral("  p.valVenda AS \"Preço\""),
                   QStringLiteral("FROM produtos AS p"),
                   QStringLiteral("  LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"),
                   QStringLiteral("WHERE p.status = \"A\"")};
  // The code was checked as a whole number; it goes quoted by the program's literal routine.
  if (AGrupo) l << QStringLiteral("  AND p.idGrupoProduto= ") + LiteralSQL(QString::number(*AGrupo));
  // The parentheses matter: AND binds tighter than OR, so without them a match on the name alone
  // would bring back inactive products and those of other groups.
  l << QStringLiteral("  AND (") << QStringLiteral("    p.idProduto LIKE \"%%\"")
    << QStringLiteral("    OR p.codBarras LIKE \"%%\"") << QStringLiteral("    OR p.nome LIKE \"%%\"")
    << QStringLiteral("    OR g.descricao LIKE \"%%\"") << QStringLiteral("    OR p.referencia LIKE \"%%\"")
    << QStringLiteral("    OR p.un LIKE \"%%\"") << QStringLiteral("    OR p.valVenda LIKE \"%%\"")
    << QStringLiteral("  )") << QStringLiteral("ORDER BY") << QStringLiteral("  p.idProduto");
  return l;
}

// Reads the row the query stands on, so the caller must have it open and positioned on a product.
TItemImpressao TImpressaoEtiquetas::ItemDoProduto(const TQuery& AProdutos) {
  // Texts enter the list as the system's single-byte code page keeps them.
  const auto texto = [&](const char* campo, int tamanho) {
    // Converted first and cut afterwards, so the limit counts characters of the converted text.
    return LimitarAoAnsi(AProdutos.FieldByName(QString::fromLatin1(campo)).AsString()).left(tamanho);
  };
  TItemImpressao i;
  i.idProduto = AProdutos.FieldByName(QStringLiteral("idProduto")).AsLargeInt();
  i.codBarras = texto("codBarras", 20);
  i.nome = texto("nome", 50);
  i.referencia = texto("referencia", 200);
  i.descricao = texto("descricao", 200);
  i.localizacao = texto("localizacao", 50);
  i.valVenda = AProdutos.FieldByName(QStringLiteral("valVenda")).AsCurrency();
  i.Qtde = 1;
  return i;
}

// ---------------------------------------------------------------- settings

int TImpressaoEtiquetas::TipoImpressao() const {
  // Every value but 1 counts as 0, including text that is not a number, for which toInt gives 0.
  return GetConfig(QStringLiteral("rptEtiqueta"), QStringLiteral("rgTipo"), 0, fConexao).toInt() == 1 ? 1 : 0;
}

void TImpressaoEtiquetas::GravarTipoImpressao(int ATipo) const {
  SetConfig(QStringLiteral("rptEtiqueta"), QStringLiteral("rgTipo"), ATipo, true, fConexao);
}

void TImpressaoEtiquetas::GravarUltimaAtualizacao() const {
  SetConfig(kGrupo, QStringLiteral("UltimaAtualizacao"), QDate::currentDate().toString(kFormatoData), true, fConexao);
}

void TImpressaoEtiquetas::Confirmar() const { ExecutarSQL(fConexao, QStringLiteral("COMMIT"), false); }

// ---------------------------------------------------------------- printing

QList<TItemImpressao> TImpressaoEtiquetas::LinhasA4(const QList<TItemImpressao>& AItens) {
  QList<TItemImpressao> r;
  for (const TItemImpressao& i : AItens) {
    // A quantity of zero or less adds no record: quantities 2, 0 and 1 give three records.
    for (int n = 0; n < i.Qtde; ++n) {
      TItemImpressao c = i;
      c.Qtde = 1;
      r << c;
    }
  }
  return r;
}

void TImpressaoEtiquetas::Preparar(TImprimeEtiqueta& AImpressao, int AModelo, const QList<TItemImpressao>& AItens,
                                   const QString& AEmpresa, const QString& ATelefone) const {
  AImpressao.SetPorta(Config("porta", QString()).toString());
  // Values outside the range are pulled to its nearest end: a stored 5 becomes 2 and a negative
  // one 0.
  AImpressao.SetDPI(static_cast<TVOZaETQDPI>(qBound(0, ConfigInt("dpi", 0), 2)));
  AImpressao.SetBackFeed(static_cast<TVOZaETQBackFeed>(qBound(0, ConfigInt("retorno", 0), 2)));
  AImpressao.SetTemperatura(static_cast<qint16>(ConfigInt("temperatura", 10)));
  AImpressao.Avanco = static_cast<qint16>(ConfigInt("avanco", 600));
  TConfigEtq& c = AImpressao.ConfigEtq();
  c.Tipo = static_cast<TTipoEtiqueta>(ConfigInt("tipo", 1));
  c.QtdeCol = static_cast<TQtdeColunas>(ConfigInt("qtdeColunas", 3));
  c.Borda = static_cast<qint16>(ConfigInt("borda", 4));
  c.Intervalo = static_cast<qint16>(ConfigInt("intervalo", 3));
  c.Largura = static_cast<qint16>(ConfigInt("largura", 30));
  c.Altura = static_cast<qint16>(ConfigInt("altura", 20));
  c.MrgSuperior = static_cast<qint16>(ConfigInt("margemSuperior", 1));
  c.MrgEsquerda = static_cast<qint16>(ConfigInt("margemEsquerda", 1));
  c.Empresa = AEmpresa;
  c.Telefone = ATelefone;
  // Only models 0 to 4 read the "inverter" setting and have their geometry adjusted. The
  // adjustment changes c in place, so it must come after the raw settings: for three-column ZPL II
  // clothing tags it turns a Largura of 30 into 20.
  if (AModelo <= etqEpl2) {
    c.Inverter = ConfigVerdadeira(Config("inverter", false));
    TEtiquetaDireta::AjustarGeometria(static_cast<TVOZaETQModelo>(AModelo), c);
  }
  // The direct component is kept between prints; without this the labels of the previous print
  // would come out again.
  AImpressao.LstEtiquetas().Clear();
  for (const TItemImpressao& i : AItens) {
    // A label holds at most 32767 copies: larger counts go as several labels in a row,
    // which the cycle lays out exactly as one label of that count.
    int resta = i.Qtde;
    // Runs at least once, so an item with quantity 0 still becomes a label, one that takes up no
    // column. For 32769 the first pass stores 32767 and leaves 2, the second stores 2 and ends;
    // exactly 32767 needs a single pass.
    do {
      auto e = std::make_unique<TEtiqueta>();
      e->ID = static_cast<qint32>(i.idProduto);
      e->Nome = i.nome;
      e->CodBarras = i.codBarras;
      e->Referencia = i.referencia;
      e->Descricao = i.descricao;
      e->Localizacao = i.localizacao;
      e->ValVenda = i.valVenda.RoundHalfAway(4);
      e->Qtde = static_cast<qint16>(qBound(-32768, resta, 32767));
      AImpressao.LstEtiquetas().Add(std::move(e));
      resta -= 32767;
    } while (resta > 0);
  }
}

// Both checks stand before any printer is touched, so a refused setting sends nothing. With no
// settings stored, model 2 and three columns apply.
TReturnBoolean TImpressaoEtiquetas::ImprimirEtiquetas(const QList<TItemImpressao>& AItens, const QString& AEmpresa,
                                                      const QString& ATelefone) {
  const int modelo = ConfigInt("modelo", 2);
  if (modelo < 0 || modelo > 6)
    throw Exception(QStringLiteral("O modelo de impressora de etiquetas configurado (%1) não existe. "
                                   "Escolha um modelo de 0 a 6 em \"Configurar Etiqueta\"; nada foi impresso.")
                        .arg(modelo));
  const int colunas = ConfigInt("qtdeColunas", 3);
  if (colunas < 1 || colunas > 3)
    throw Exception(QStringLiteral("A quantidade de colunas configurada (%1) não é válida. "
                                   "Escolha de 1 a 3 colunas em \"Configurar Etiqueta\"; nada foi impresso.")
                        .arg(colunas));
  // These models get a new printer object for each call, freed on return, and leave through their
  // own return, so the last print date stays as it was.
  if (modelo >= 5) {
    std::unique_ptr<TImprimeEtiqueta> fabricante;
    if (modelo == 5)
      fabricante = std::make_unique<TEtiquetaElgin>();
    else
      fabricante = std::make_unique<TEtiquetaBematech>();
    Preparar(*fabricante, modelo, AItens, AEmpresa, ATelefone);
    return fabricante->Imprimir();
  }
  // The component stays active after a print, so it is switched off before the model and, in
  // Preparar, the port are set again.
  fDireta->ETQ().Desativar();
  fDireta->SetModelo(static_cast<TVOZaETQModelo>(modelo));
  Preparar(*fDireta, modelo, AItens, AEmpresa, ATelefone);
  TReturnBoolean r = fDireta->Imprimir();
  // An exception from Imprimir skips this line: the old date remains, and the products changed
  // since then are still listed as changed.
  GravarUltimaAtualizacao();
  return r;
}
