/*
 * Exchanges loyalty points for products: the search texts list customers and products priced in
 * points, Trocar checks the balance and stores the exchange, and the report functions show what is
 * left. Trocar locks the customer first, then has GerarMovimentacaoTroca write the movement and
 * its items, then debits the points against the id of that movement. Nothing here commits, so the
 * caller has to hold a transaction around Trocar and roll it back when HasError is set.
 */
#include "sale/controller/uTrocaPontos.h"

#include "core/UFuncoesBanco.h"
#include "core/uBLL.h"
#include "sale/records/Blo/Pontuacao.h"
#include "sale/records/uDtoPessoa.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtSql/QSqlQuery>

namespace TrocaPontos {

namespace {

// Amounts are bound as text with four places and a dot, 12,5 as 12.5000, because SQL does not read
// a comma as the decimal sign.
QVariant Dec(Currency v) { return v.ToString(4).replace(QLatin1Char(','), QLatin1Char('.')); }

// Table and column names are pasted into the statement, so they have to be fixed names from the
// code; only the values are bound. Names, marks and values grow in one loop, which keeps each
// value on its own column.
void Inserir(QSqlDatabase conexao, const QString& tabela, const std::vector<std::pair<QString, QVariant>>& colunas) {
  QStringList nomes, marcas;
  QVariantList valores;
  for (const auto& [nome, valor] : colunas) {
    nomes << QLatin1Char('`') + nome + QLatin1Char('`');
    marcas << QStringLiteral("?");
    valores << valor;
  }
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(QStringLiteral(", ")) +
                              QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       valores);
}

}  // namespace

// The default is 1. Either decimal sign is accepted, so "0,5" gives 0.5, but "1.000,50" turns into
// "1.000.50" and raises. An empty text raises as well instead of counting as 0, which would price
// the products at 0 points.
Currency FatorPontos(QSqlDatabase conexao) {
  QString t = GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("PontosPorValorDeVenda"), 1, conexao)
                  .toString()
                  .trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double f = t.toDouble(&ok);
  if (!ok) throw EParamError(QStringLiteral("O fator de pontos por valor de venda (\"%1\") não é um número: corrija-o nas "
                                            "configurações livres do cartão fidelidade.").arg(t));
  return Currency::FromDoubleHalfEven(f);
}

// Points are the sale price times the factor, rounded to a whole number: 10 at 2.5 gives 25. The
// CAST keeps the multiplication in decimal arithmetic whatever type is bound to :fator. The tax
// columns have the names of the rates that GerarMovimentacaoTroca reads from each item.
QStringList SQLBuscaProdutos() {
  return {QStringLiteral("SELECT p.idProduto AS ID, g.descricao AS grupo, p.nome AS Nome, p.un AS `Unid.`,"),
          QStringLiteral("  ROUND(p.valVenda * CAST(:fator AS DECIMAL(15,4))) AS Pontos,"),
          QStringLiteral("  p.cstCOFINS, p.cstICMS, p.cstIPI, p.cstPIS, p.pAgrICMSST, p.pCOFINS, p.pICMS, p.pICMSST,"),
          QStringLiteral("  p.pIPI, p.pPIS, p.pRedICMS, p.pRedICMSST, p.valVenda"),
          QStringLiteral("FROM produtos AS p LEFT JOIN grupo_produtos AS g ON g.idgrupoProduto = p.idgrupoProduto"),
          QStringLiteral("WHERE p.status = 'A' AND (p.idProduto LIKE \"%%\" OR p.nome LIKE \"%%\" OR p.codBarras LIKE \"%%\""),
          QStringLiteral("  OR p.un LIKE \"%%\" OR p.valVenda LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.idProduto")};
}

// The LEFT JOINs keep customers without a city, route or seller in the list. pessoas is joined a
// second time because the seller, reached through the customer's route, is stored there too.
QStringList SQLBuscaClientes() {
  return {QStringLiteral("SELECT p.idPessoa AS ID, p.razaoSocial AS RazaoSocial, p.nomeFantasia AS NomeFantasia,"),
          QStringLiteral("  p.cpfCnpj AS `CPF/CNPJ`, p.rgIe AS `RG/IE`, c.Cidade, c.UF, p.Bairro, p.Logradouro, p.Numero,"),
          QStringLiteral("  p.Complemento, p.Cep, p.tel AS Telefone, p.cel AS Celular, p.email AS Email,"),
          QStringLiteral("  p.limiteCredito AS `Limite Crédito`, r.idVendedor, v.razaoSocial AS NomeVendedor"),
          QStringLiteral("FROM pessoas AS p LEFT JOIN cidades AS c ON c.codCidade = p.codCidade"),
          QStringLiteral("  LEFT JOIN rotas AS r ON r.idRota = p.idRota LEFT JOIN pessoas AS v ON v.idPessoa = r.idVendedor"),
          QStringLiteral("WHERE p.tpCliente = 'S' AND (p.idPessoa LIKE \"%%\" OR p.razaoSocial LIKE \"%%\" OR "
                         "p.nomeFantasia LIKE \"%%\" OR p.cpfCnpj LIKE \"%%\" OR c.Cidade LIKE \"%%\""),
          QStringLiteral("  OR c.UF LIKE \"%%\" OR p.Bairro LIKE \"%%\" OR p.Logradouro LIKE \"%%\" OR p.Numero LIKE \"%%\" OR "
                         "p.Complemento LIKE \"%%\" OR p.tel LIKE \"%%\" OR p.cel LIKE \"%%\" OR p.email LIKE \"%%\" OR "
                         "v.razaoSocial LIKE \"%%\")"),
          QStringLiteral("ORDER BY p.idPessoa")};
}

// At most nine characters are read, so the largest number, 999999999, fits an int; a tenth digit
// is dropped, not refused. Text that is not a whole number, empty included, gives 0.
int QuantidadeDigitada(const QString& texto) {
  bool ok = false;
  const int n = texto.trimmed().left(9).toInt(&ok);
  return ok ? n : 0;
}

std::int64_t Total(const std::vector<TItemTroca>& itens) {
  std::int64_t t = 0;
  for (const TItemTroca& i : itens) t += i.SubtotalPontos();
  return t;
}

// The built-in text is only the default handed to GetConfig, and only for crt 1; for other values
// the default is empty.
QString InformacaoComplementar(QSqlDatabase conexao, int crt) {
  const QString padrao = crt == 1 ? QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL.\r\n"
                                                   "DOCUMENTO FISCAL NÃO GERA DIREITO A CRÉDITO FISCAL DE ICMS.")
                                  : QString();
  return GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("infCplNFe"), padrao, conexao).toString();
}

// The result starts as a failure with Value -1, so an early return only has to set the message.
// Settings, items and customer are checked in that order, before the first INSERT, so a refusal
// leaves no rows behind. The balance is not checked here; Trocar does that before the call.
TReturnInt64 GerarMovimentacaoTroca(QSqlDatabase conexao, int idCliente, const std::vector<TItemTroca>& itens, int crt) {
  TReturnInt64 r;
  r.HasError = true;
  r.Value = -1;
  // toInt gives 0 for text that is not a number, so a missing setting and an unreadable one are
  // refused alike.
  const int natOp = GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("natOp"), 0, conexao).toString().trimmed().toInt();
  if (natOp == 0) {
    r.Mensage = QStringLiteral("Selecione uma natureza de operação para cartão fidelidade em configurações livres");
    return r;
  }
  const QString cfop = GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("cfop"), QString(), conexao).toString().trimmed();
  if (cfop.isEmpty()) {
    r.Mensage = QStringLiteral("Selecione um CFOP para cartão fidelidade em configurações livres");
    return r;
  }
  const QString infCpl = InformacaoComplementar(conexao, crt);
  const QString infAdFisco =
      GetConfig(QStringLiteral("CartaoFidelidade"), QStringLiteral("InfAdFiscoFidelidade"), QString(), conexao).toString();
  bool ok = false;
  int idEstoque = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idEstoquePadraoVenda"), QStringLiteral("1"), conexao)
                      .toString()
                      .trimmed()
                      .toInt(&ok);
  // A stock setting that is not a number falls back to 1, while the two settings above stop the
  // exchange.
  if (!ok) idEstoque = 1;

  // Every row is checked by the tax calculator before anything is written.
  std::vector<TcalcularImpostos> impostos(itens.size());
  for (std::size_t n = 0; n < itens.size(); ++n) {
    const TItemTroca& i = itens[n];
    // Kept under the index of its item, because the second loop writes the amounts worked out
    // here.
    TcalcularImpostos& c = impostos[n];
    try {
      c.SetQtde(Currency(i.Quantidade));
      c.SetValorUnit(i.vUn);
      c.SetValorDesconto(Currency());
      c.SetValorSeguro(Currency());
      c.SetValorOutrasDespesas(Currency());
      c.SetFrete(0, Currency());
    } catch (const std::exception& e) {
      r.Mensage = MensagemDe(e);
      return r;
    }
    c.ICMS().CST = i.cstICMS;
    c.ICMS().PercentRed = i.pRedICMS;
    c.ICMS().Aliquota = i.pICMS;
    c.ICMSST().PercentAgr = i.pAgrICMSST;
    c.ICMSST().PercentRed = i.pRedICMSST;
    c.ICMSST().Aliquota = i.pICMSST;
    c.PIS().CST = i.cstPIS;
    c.PIS().Aliquota = i.pPIS;
    c.COMFINS().CST = i.cstCOFINS;
    c.COMFINS().Aliquota = i.pCOFINS;
    c.IPI().CST = i.cstIPI;
    c.IPI().Aliquota = i.pIPI;
    // Has to come after the quantities, rates and CSTs are set; the subtotal and the Valor fields
    // are read only afterwards.
    c.Calcular();
  }

  TPessoaDto pessoa(conexao);
  pessoa.SetIdpessoa(idCliente);
  // The id read back differs from the one asked for when the customer was not found; without this
  // test a movement would be written for nobody on file.
  if (pessoa.Idpessoa() != idCliente) {
    r.Mensage = QStringLiteral("O cliente %1 não foi encontrado.").arg(idCliente);
    return r;
  }
  // Taken once, so the four date and time columns agree even if midnight passes during the save.
  const QDateTime agora = QDateTime::currentDateTime();
  const std::int64_t id = SQLGetNextId(conexao, {QStringLiteral("FROM movimentacao")});
  std::vector<std::pair<QString, QVariant>> mov{
      {QStringLiteral("idMovimentacao"), qlonglong(id)},
      {QStringLiteral("finNFe"), 1},
      {QStringLiteral("stMov"), QStringLiteral("M")},
      {QStringLiteral("tpNota"), QStringLiteral("NFe")},
      {QStringLiteral("modoMov"), QStringLiteral("S")},
      {QStringLiteral("uuId"), GerarUUID(conexao)},
      {QStringLiteral("dtMovimentacao"), agora.date()},
      {QStringLiteral("hrMovimentacao"), agora.time()},
      {QStringLiteral("dtEmissao"), agora.date()},
      {QStringLiteral("hrEmissao"), agora.time()},
      {QStringLiteral("idNatOp"), natOp},
      {QStringLiteral("docProprio"), QStringLiteral("S")},
      {QStringLiteral("infCpl"), infCpl},
      {QStringLiteral("infAdFisco"), infAdFisco},
      {QStringLiteral("idPessoa"), idCliente},
      {QStringLiteral("nomePessoa"), pessoa.Razaosocial()},
      {QStringLiteral("cpfCnpj"), pessoa.Cpfcnpj()},
      {QStringLiteral("codcidade"), pessoa.Codcidade()},
      {QStringLiteral("uf"), pessoa.Uf()},
      {QStringLiteral("cidade"), pessoa.Cidade()},
      {QStringLiteral("bairro"), pessoa.Bairro()},
      {QStringLiteral("logradouro"), pessoa.Logradouro()},
      {QStringLiteral("numero"), pessoa.Numero()},
      {QStringLiteral("complemento"), pessoa.Complemento()},
      {QStringLiteral("cep"), pessoa.Cep()},
      {QStringLiteral("telefone"), pessoa.Tel()},
      {QStringLiteral("emial"), pessoa.Email()}};
  // For a customer of another type the column is not named in the INSERT and keeps its default.
  if (pessoa.Tipo() == QLatin1String("J")) mov.push_back({QStringLiteral("rgIe"), pessoa.Rgie()});
  Inserir(conexao, QStringLiteral("movimentacao"), mov);

  for (std::size_t n = 0; n < itens.size(); ++n) {
    const TItemTroca& i = itens[n];
    TcalcularImpostos& c = impostos[n];
    // Lines are numbered from 1 in list order. Rates and CSTs are stored as they came with the
    // item, the subtotal and tax amounts as calculated.
    Inserir(conexao, QStringLiteral("itens"),
            {{QStringLiteral("idMovimentacao"), qlonglong(id)},
             {QStringLiteral("idItem"), int(n + 1)},
             {QStringLiteral("idProduto"), qlonglong(i.IdProduto)},
             {QStringLiteral("idEstoque"), idEstoque},
             {QStringLiteral("codCfop"), cfop},
             {QStringLiteral("qtde"), i.Quantidade},
             {QStringLiteral("valUn"), Dec(i.vUn)},
             {QStringLiteral("subTotal"), Dec(c.GetSubTotal())},
             {QStringLiteral("cstICMS"), i.cstICMS},
             {QStringLiteral("pRedICMS"), Dec(i.pRedICMS)},
             {QStringLiteral("pICMS"), Dec(i.pICMS)},
             {QStringLiteral("vICMS"), Dec(c.ICMS().Valor)},
             {QStringLiteral("pAgrICMSST"), Dec(i.pAgrICMSST)},
             {QStringLiteral("pRedICMSST"), Dec(i.pRedICMSST)},
             {QStringLiteral("pICMSST"), Dec(i.pICMSST)},
             {QStringLiteral("vICMSST"), Dec(c.ICMSST().Valor)},
             {QStringLiteral("cstPIS"), i.cstPIS},
             {QStringLiteral("pPIS"), Dec(i.pPIS)},
             {QStringLiteral("vPIS"), Dec(c.PIS().Valor)},
             {QStringLiteral("cstCOFINS"), i.cstCOFINS},
             {QStringLiteral("pCOFINS"), Dec(i.pCOFINS)},
             {QStringLiteral("vCOFINS"), Dec(c.COMFINS().Valor)},
             {QStringLiteral("cstIPI"), i.cstIPI},
             {QStringLiteral("pIPI"), Dec(i.pIPI)},
             {QStringLiteral("vIPI"), Dec(c.IPI().Valor)}});
  }
  r.HasError = false;
  r.Value = id;
  return r;
}

// Needs an open transaction: with autocommit the lock on the customer would end at once and two
// stations could spend the same points. If the debit fails, the movement is already written and
// r.Value still holds its id, so callers have to go by HasError and not by Value.
TReturnInt64 Trocar(QSqlDatabase conexao, int idCliente, const std::vector<TItemTroca>& itens, int crt) {
  // The balance read when the customer was chosen may be spent by now at
  // another station: it is read again with the customer's row held until
  // this exchange commits or rolls back, so two exchanges go one after the
  // other.
  Blo::Pontuacao::TravarCliente(conexao, idCliente);
  Blo::Pontuacao::TPontuacaoBlo pontos(conexao);
  const std::int64_t saldo = pontos.GetValores(idCliente).Saldo;
  // A balance equal to the total is enough: 100 points cover an exchange of 100 and leave 0.
  if (saldo < Total(itens)) {
    TReturnInt64 recusa;
    recusa.HasError = true;
    recusa.Value = -1;
    recusa.Mensage = QStringLiteral("O saldo de pontos do cliente (%1) não cobre a troca de %2 pontos: os pontos podem ter "
                                    "sido usados em outra estação. Nada foi trocado.")
                         .arg(Pontos(saldo), Pontos(Total(itens)));
    return recusa;
  }
  TReturnInt64 r = GerarMovimentacaoTroca(conexao, idCliente, itens, crt);
  if (r.HasError) return r;
  TReturnBoolean d;
  // The debit carries the movement's id, which lets the report leave it out once that movement is
  // cancelled. The 64-bit total is narrowed here and has to fit std::int32_t.
  pontos.AddDebito(r.Value, idCliente, std::int32_t(Total(itens)), d);
  if (d.HasError) {
    r.HasError = true;
    r.Mensage = d.Mensage;
  }
  return r;
}

// Nets the points of each entry day and shows that day moved on by :validade months: 100 earned
// and 40 spent on one day give 60. A row tied to a sale counts only while the sale is 'F', and one
// tied to a movement only while that is not 'C'; a row with neither tie passes both tests.
QStringList SQLRelatorioPontuacao() {
  return {QStringLiteral("SELECT DATE_ADD(pf.dtLancamento, INTERVAL :validade MONTH) AS dtLancamento,"),
          QStringLiteral("  CAST(SUM(CASE WHEN pf.tipo = 1 THEN pf.pontos ELSE 0 END) - "
                         "SUM(CASE WHEN pf.tipo = 2 THEN pf.pontos ELSE 0 END) AS SIGNED) AS total"),
          QStringLiteral("FROM pontuacao_fidelidade AS pf"),
          QStringLiteral("  LEFT JOIN vendas AS v ON v.idVenda = pf.idVenda"),
          QStringLiteral("  LEFT JOIN movimentacao AS m ON m.idMovimentacao = pf.idMovimentacao"),
          QStringLiteral("WHERE pf.idCliente = :idCliente AND pf.dtLancamento >= :dtLancamento"),
          QStringLiteral("  AND (pf.idVenda IS NULL OR v.status = 'F') AND (pf.idMovimentacao IS NULL OR m.stMov <> 'C')"),
          QStringLiteral("GROUP BY pf.dtLancamento"),
          QStringLiteral("ORDER BY pf.dtLancamento")};
}

// Uses Brazilian grouping whatever the locale of the machine: 1234567 gives 1.234.567.
QString Pontos(std::int64_t n) {
  QLocale br(QLocale::Portuguese, QLocale::Brazil);
  return br.toString(qlonglong(n));
}

TCabecalhoPontuacao CabecalhoPontuacao(QSqlDatabase conexao, int idCliente) {
  Blo::Pontuacao::TPontuacaoBlo pontos(conexao);
  const Blo::Pontuacao::TReturnPontuacaoValores v = pontos.GetValores(idCliente);
  TCabecalhoPontuacao c;
  // These keys are the placeholder names in SQLRelatorioPontuacao, so a change to one side needs
  // the same change on the other.
  c.Parametros = {{QStringLiteral("validade"), pontos.GetValidadeMeses()},
                  {QStringLiteral("dtLancamento"), pontos.LimiteValidade()},
                  {QStringLiteral("idCliente"), idCliente}};
  c.Credito = Pontos(v.Credito);
  c.Debito = Pontos(v.Debito);
  c.Saldo = Pontos(v.Saldo);
  return c;
}

}  // namespace TrocaPontos
