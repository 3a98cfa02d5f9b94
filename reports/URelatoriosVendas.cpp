/*
 * Builds the sales reports: the gain per item, the customer's contract, the bonuses per
 * beneficiary, the details of one sale and the papers of a delivery route. The query functions
 * assemble a statement in a TConsultaSQL, where each Par call supplies the value for the point the
 * text has reached, and return the rows as TDadosRelatorio. The layout functions read those rows
 * by column name and turn them into lines of cells at fixed columns, so an alias in a SELECT and
 * the name looked up later must change together. Amounts are handled as Currency, and where a
 * total must agree with printed lines the parts are rounded before they are added. No state is
 * kept between calls; running sums live in arguments, as with the payment forms that
 * SomarPagamentoEntrega fills and LinhasFormasPagamento prints.
 */
#include "reports/URelatoriosVendas.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "devices/UImpressoraTexto.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>

namespace RelatoriosVendas {

// Divides and rounds to the nearest whole raw unit, a tie going to the even neighbour: 5/2 gives 2
// and 7/2 gives 4. The quotient becomes the raw value of the result, so callers must scale the
// numerator accordingly. A zero denominator gives zero, which lets the ratios below be taken of an
// empty amount.
Currency R4(__int128 numerador, __int128 denominador) {
  if (denominador == 0) return Currency();
  // The denominator is made positive first, because the remainder tests below compare against it.
  if (denominador < 0) {
    numerador = -numerador;
    denominador = -denominador;
  }
  __int128 q = numerador / denominador, resto = numerador % denominador;
  // C++ division truncates toward zero and leaves a negative remainder. For -7/2 it gives -3 and
  // -1; this step turns them into -4 and 1, so the tie test works on a remainder from 0 up to the
  // denominator. The tie then stays at the even -4.
  if (resto < 0) {  // floor division
    q -= 1;
    resto += denominador;
  }
  const __int128 dobro = resto * 2;
  if (dobro > denominador || (dobro == denominador && (q % 2) != 0)) q += 1;
  return Currency::FromRaw(std::int64_t(q));
}

// Each raw value carries the factor Scale once, so their product carries it twice and one division
// takes it back out. The cast comes before the multiplication so that the product is formed in 128
// bits.
Currency R4Vezes(Currency a, Currency b) { return R4(__int128(a.Raw()) * b.Raw(), Currency::Scale); }

// The numerator is scaled up before the division, or the fraction would be lost: 1 divided by 4
// has to come out as 0.25, not 0. A zero b gives zero through R4.
Currency R4Dividido(Currency a, Currency b) { return R4(__int128(a.Raw()) * Currency::Scale, b.Raw()); }

// Works in two ways. With IdVenda set it returns that sale's items and ignores period, seller and
// status; without it those filters apply, and sales whose total is not above zero are left out.
// Cancelled items are not listed in either case. The seller is joined with LEFT JOIN, so a sale
// without one keeps its items and shows a null name.
TDadosRelatorio GanhoPorVenda(QSqlDatabase conexao, const TFiltroGanhoPorVenda& f) {
  TConsultaSQL s;
  s << "SELECT v.dtVenda, v.idVenda, pe.razaoSocial AS vendedor, i.idProduto, p.nome, i.qtde, i.valUn, i.vAcrescimo, "
       "i.vDesconto, i.vAquisicao, v.comissao, (i.vTotal - i.qtde * i.vComissao3) AS vtotal, "
       "(v.vTotal - (SELECT COALESCE(SUM(x.qtde * x.vComissao3), 0) FROM itens_vendas x WHERE x.idVenda = v.idVenda)) "
       "AS totalVenda, p.pImpVenda "
       "FROM itens_vendas i JOIN vendas v ON (v.idVenda = i.idVenda) JOIN produtos p ON (p.idProduto = i.idProduto) "
       "LEFT JOIN pessoas pe ON (pe.idPessoa = v.idVendedor) ";
  if (!f.IdVenda.isNull()) {
    s << "WHERE (1=1) AND v.idVenda = ";
    s.Par(f.IdVenda);
    s << " AND i.cancelado = 'N' ORDER BY i.idItem";
    return LerDadosRelatorio(conexao, s);
  }
  // Date and time are separate columns; adding them lets the period begin and end within a day.
  s << "WHERE v.vTotal > 0 AND ADDTIME(v.dtVenda, v.hrVenda) BETWEEN ";
  s.Par(f.Inicio);
  s << " AND ";
  s.Par(f.Fim);
  s << " AND i.cancelado = 'N'";
  if (!f.IdVendedor.isNull()) {
    s << " AND v.idVendedor = ";
    s.Par(f.IdVendedor);
  }
  if (!f.Status.isEmpty()) {
    s << " AND v.status = ";
    s.Par(f.Status);
  }
  s << " ORDER BY v.dtVenda, v.idVenda, i.idItem";
  return LerDadosRelatorio(conexao, s);
}

// Derives the margin of one item step by step, each step rounded by R4. For example VU 10, Q 2, VA
// 1, VDE 2, CA 6, VR 20, PI 10, COM 2 and TV 40 give Bruto 20, pAcrescimo 0.05, pDesconto 0.1, CMV
// 12, pCMV 0.6, Impostos 2, pComissao 0.05, Comissao 1, MC 5 and pMC 0.25. The results starting
// with p are fractions, which TextoPercentual multiplies by 100.
TGanhoItem CalcularGanho(const TItemGanho& i) {
  TGanhoItem r;
  r.Bruto = R4Vezes(i.VU, i.Q);
  r.pAcrescimo = R4Dividido(i.VA, r.Bruto);
  r.pDesconto = R4Dividido(i.VDE, r.Bruto);
  const Currency zero;
  // VR is the divisor of pCMV here and of pMC at the end. When it is not above zero, these results
  // and CMV keep their default.
  if (i.VR > zero) {
    r.CMV = R4Vezes(i.CA, i.Q);
    // Taken from the unrounded product and not from CMV, so the ratio is rounded once instead of
    // twice.
    r.pCMV = R4(__int128(i.CA.Raw()) * i.Q.Raw(), i.VR.Raw());
  }
  // The extra 100 in the divisor is there because PI enters as 10 for ten per cent, unlike the
  // fractions computed here.
  r.Impostos = R4(__int128(i.VR.Raw()) * i.PI.Raw(), __int128(Currency::Scale) * 100);
  if (i.TV > zero) {
    r.pComissao = R4Dividido(i.COM, i.TV);
    // Uses the already rounded pComissao, so the rounding of the rate carries over into the
    // amount.
    r.Comissao = R4Vezes(i.VR, r.pComissao);
  }
  r.MC = i.VR - r.CMV - r.Impostos - r.Comissao;
  if (i.VR > zero) r.pMC = R4Dividido(r.MC, i.VR);
  return r;
}

// Expects a fraction: 0.25 is printed as 25 with two decimals and the percent sign.
QString TextoPercentual(Currency parte) { return (parte * std::int64_t(100)).ToString(2) + u'%'; }

QString TextoValor(Currency v, int decimais) { return v.ToString(decimais) + u'$'; }

// ---------------------------------------------------------------- contract

QString SQLCamposContrato() {
  // The aliases are the marker names a contract text may use, so renaming one leaves its marker
  // unfilled. Valor_Venda_Ext, Multa and Juros are selected empty to reserve their names;
  // TextoContrato computes them afterwards. There is no WHERE, as the caller appends the choice of
  // the sale. City and company are LEFT JOINs, so their absence empties fields without losing the
  // sale, whereas the customer must exist.
  return QStringLiteral(
      "SELECT v.idVenda AS `Id_Venda`, v.vTotal AS `Valor_Venda`, '' AS `Valor_Venda_Ext`, '' AS `Multa`, "
      "'' AS `Juros`, p.razaoSocial AS `Razao_Social`, p.cpfCnpj AS `CPF_CNPJ`, p.rgIe AS `RG_IE`, p.im AS `IM`, "
      "c.uf AS `UF`, c.cidade AS `Cidade`, p.bairro AS `Bairro`, p.logradouro AS `Logradouro`, p.numero AS `Número`, "
      "p.complemento AS `Complemento`, p.cep AS `CEP`, p.obs AS `OBS`, p.cel AS `Celular`, p.tel AS `Telefone`, "
      "CURDATE() AS `Data_Atual`, CURTIME() AS `Hora_Atual`, e.razaoSocial AS `Razao_Social_Emp`, "
      "e.cnpj AS `CNPJ_Emp`, e.ie AS `IE_Emp`, e.uf AS `UF_Emp`, e.cidade AS `Cidade_Emp`, e.bairro AS `Bairro_Emp`, "
      "e.logradouro AS `Logradouro_Emp`, e.numero AS `Numero_Emp`, e.complemento AS `Complemento_Emp`, "
      "e.cep AS `CEP_Emp`, e.tel AS `Telefone_Emp`, e.email AS `eMail_Emp`, e.homePage AS `Site_Emp` "
      "FROM vendas AS v JOIN pessoas AS p ON (p.idPessoa = v.idCliente) "
      "LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) LEFT JOIN empresa AS e ON (1 = 1)");
}

// Replaces each <<Name>> by the value of that key: with UF set to SP, <<UF>> becomes SP. Upper and
// lower case must match the key, and a marker without a key stays in the text as written. The
// template is taken by value, so the caller's copy does not change.
QString MesclarContrato(QString modelo, const QVariantMap& valores) {
  for (auto i = valores.cbegin(); i != valores.cend(); ++i)
    modelo.replace(QStringLiteral("<<") + i.key() + QStringLiteral(">>"), i.value().toString(), Qt::CaseSensitive);
  return modelo;
}

namespace {
// A value in its default text form: dates "dd/MM/yyyy", times "hh:mm:ss",
// decimal numbers in their shortest form with the decimal comma ("28,5").
QString TextoCampoContrato(const QVariant& v, bool decimal) {
  // A null has to yield an empty text, so that its marker disappears from the contract instead of
  // showing a zero or a date.
  if (v.isNull()) return QString();
  // The decimal flag comes from the result set and is tested before the variant's type, so a
  // decimal column takes this path whatever type its value arrives in.
  if (decimal || v.typeId() == QMetaType::Double) return TCurrencyHelper::ToStr(MoedaDoBanco(v));
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (v.typeId() == QMetaType::QTime) return v.toTime().toString(QStringLiteral("hh:mm:ss"));
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  return v.toString();
}

QString ZerosContrato(const QVariant& v, int n) { return PreencherEsquerda(v.toString(), QStringLiteral("0"), n); }
QString DataContrato(const QVariant& v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString ValorContrato(const QVariant& v) {
  return PreencherEsquerda(MoedaDoBanco(v).ToString(2), QStringLiteral(" "), 10);
}
}  // namespace

// Takes the template, reads the sale's fields, adds the computed ones and returns the merged text
// as lines. It throws when no template of type 1 exists or when the sale gives no row. Of several
// templates the one with the lowest id is used. saida may be null; otherwise it receives the
// values that were merged.
QStringList TextoContrato(QSqlDatabase conexao, qint64 idVenda, QVariantMap* saida) {
  TConsultaSQL m;
  m << "SELECT texto FROM mala_direta WHERE tipo = 1 ORDER BY idMalaDireta LIMIT 1";
  const TDadosRelatorio modelo = LerDadosRelatorio(conexao, m);
  if (modelo.Vazio()) throw Exception(QStringLiteral("Texto do contrato não cadastrado (mala direta do tipo Contrato)."));
  TConsultaSQL s;
  s << SQLCamposContrato() << " WHERE v.idVenda = ";
  s.Par(idVenda);
  const TDadosRelatorio d = LerDadosRelatorio(conexao, s);
  if (d.Vazio()) throw Exception(QStringLiteral("Venda %1 não encontrada.").arg(idVenda));
  QVariantMap valores;
  for (int c = 0; c < d.Colunas.size(); ++c) valores.insert(d.Colunas[c], TextoCampoContrato(d.Linhas[0][c], d.Decimal(d.Colunas[c])));
  // These inserts must follow the loop above, since they overwrite the empty placeholders the
  // query delivered under the same names.
  valores.insert(QStringLiteral("Valor_Venda_Ext"),
                 ValorPorExtenso(true, MoedaDoBanco(d.Valor(0, QStringLiteral("Valor_Venda")))));
  valores.insert(QStringLiteral("Multa"),
                 GetConfig(QStringLiteral("contas"), QStringLiteral("multa"), QStringLiteral("0,00"), conexao).toString());
  valores.insert(QStringLiteral("Juros"),
                 GetConfig(QStringLiteral("contas"), QStringLiteral("juros"), QStringLiteral("0,00"), conexao).toString());
  if (saida) *saida = valores;
  QString texto = MesclarContrato(modelo.Valor(0, QStringLiteral("texto")).toString(), valores);
  // Done after merging because field values may bring line breaks of their own. With the carriage
  // returns gone, a Windows line end splits cleanly at the line feed; the split keeps empty lines,
  // so blank lines between paragraphs survive.
  texto.remove(u'\r');
  return texto.split(u'\n');
}

// The instalments hang on the stock document and not on the sale, hence the way through
// movimentacao. A sale without instalments still gets the heading and the rule.
QStringList TabelaParcelasContrato(QSqlDatabase conexao, qint64 idVenda) {
  TConsultaSQL s;
  s << "SELECT c.idConta, c.parcela, c.qtdeParcelas, c.dtLancamento, c.dtVencimento, c.dtBaixa, c.valor, c.valBaixa "
       "FROM contas c JOIN movimentacao m ON (m.idMovimentacao = c.idOrigem AND c.tpOrigem = 'MOV') "
       "JOIN vendas v ON (v.idVenda = m.idVenda) WHERE v.idVenda = ";
  s.Par(idVenda);
  const TDadosRelatorio d = LerDadosRelatorio(conexao, s);
  QStringList r{QStringLiteral("    NUMERO  PARCELAS     EMISSAO  VENCIMENTO   PAGAMENTO    V. BRUTO  V.RECEBIDO"),
                QString(80, u'=')};
  const QString sep = QStringLiteral("  ");
  for (int i = 0; i < d.Count(); ++i) {
    const auto v = [&](const char* c) { return d.Valor(i, QString::fromLatin1(c)); };
    const QVariant baixa = v("dtBaixa");
    // The pieces add up to the 80 columns of the heading: 10 + 2 + 3 + 5 make 20, then five fields
    // of 10 follow, each after two blanks. A missing payment date is filled with 10 blanks so that
    // the amounts stay in place.
    r << ZerosContrato(v("idConta"), 10) + sep + QStringLiteral("   ") + ZerosContrato(v("parcela"), 2) + u'/' +
             ZerosContrato(v("qtdeParcelas"), 2) + sep + DataContrato(v("dtLancamento")) + sep +
             DataContrato(v("dtVencimento")) + sep +
             (baixa.isNull() || !baixa.toDate().isValid() ? QString(10, u' ') : DataContrato(baixa)) + sep +
             ValorContrato(v("valor")) + sep + ValorContrato(v("valBaixa"));
  }
  return r;
}

// Prints the copies two to a page. The text goes out in the narrower 12-per-inch pitch (ESC M) and
// the rest at 10 per inch (ESC P), so the pitch must be set back before the instalment table. The
// instalment lines are sent as they are and must already fit the width.
void EscreverContrato(TImpressoraTexto& saida, const TContrato& c, int copias) {
  const char esc = TImpressoraTexto::ESC, dc2 = 18;
  saida.Abrir();
  for (int n = 1; n <= copias; ++n) {
    saida.Linha(QByteArray() + esc + 'G',
                QStringLiteral("C O N T R A T O   D E   F I A N C A   E   A B E R T U R A   D E   C R E D I T O"));
    saida.Linha(QString());
    saida.Linha(PreencherEsquerda(QStringLiteral("CONTRATO: ") + PreencherEsquerda(QString::number(c.IdVenda),
                                                                                      QStringLiteral("0"), 10),
                                  QStringLiteral(" "), 80));
    saida.Linha(QString());
    saida.Bytes(QByteArray() + esc + 'M' + dc2);
    for (const QString& l : c.Texto) {
      // An empty line needs its own call, because the loop below runs zero times for it. Longer
      // lines are cut every 80 characters without regard to words: 170 characters print as 80, 80
      // and 10.
      if (l.isEmpty()) saida.Linha(QString());
      for (qsizetype i = 0; i < l.size(); i += 80) saida.Linha(l.mid(i, 80));
    }
    saida.Bytes(QByteArray() + esc + 'P' + dc2);
    saida.Linha(QString());
    for (const QString& l : c.Parcelas) saida.Linha(l);
    saida.Linha(QString());
    saida.Linha(c.Cidade + QStringLiteral(" - ") + c.UF + QStringLiteral(", ") +
                c.Hoje.toString(QStringLiteral("dd/MM/yyyy")));
    saida.Linha(QString());
    saida.Linha(QString());
    saida.Linha(QStringLiteral("________________________        ____________________        ____________________"));
    saida.Linha(Centralizar(Esquerda(c.Cliente, 24), QStringLiteral(" "), 24, true) +
                QStringLiteral("               FIADOR                   TESTEMUNHA 1    "));
    // The signature field is 24 wide, so a longer name continues below it, left-aligned, for 24
    // more characters. A name of 30 prints as 24 and 6; anything past 48 is dropped.
    if (c.Cliente.size() > 24) saida.Linha(c.Cliente.mid(24, 24));
    saida.Linha(QString());
    saida.Linha(QString());
    saida.Linha(QStringLiteral("________________________                                    ____________________"));
    saida.Linha(QStringLiteral("     REPRESENTANTE                                              TESTEMUNHA 2    "));
    // An odd copy ends with a dashed line that parts it from the next one, and an even copy ejects
    // the page. The last copy must eject even when odd: with three copies, 1 and 2 share a page
    // and 3 has its own.
    if (n % 2 == 1) {
      saida.Linha(QStringLiteral(" ") + QStringLiteral("- ").repeated(40));
      if (n == copias) saida.SaltarPagina();
    } else {
      saida.SaltarPagina();
    }
  }
  saida.Fechar();
}

// ---------------------------------------------------------------- bonuses

namespace {
// Shared by the list and the summary so that both select the same sales and their totals agree. It
// opens with AND, so the statement must already have a WHERE. The prefix is put into the text as
// it stands: "v." where the sales are joined with other tables, empty where they stand alone.
void FiltroBonificacao(TConsultaSQL& s, const TFiltroBonificacao& f, const char* prefixo) {
  s << " AND ADDTIME(" << prefixo << "dtVenda, " << prefixo << "hrVenda) BETWEEN ";
  s.Par(f.Inicio);
  s << " AND ";
  s.Par(f.Fim);
  if (!f.IdBeneficiario.isNull()) {
    s << " AND " << prefixo << "idPessoaRT = ";
    s.Par(f.IdBeneficiario);
  }
}
}  // namespace

TDadosRelatorio Bonificacao(QSqlDatabase conexao, const TFiltroBonificacao& f) {
  TConsultaSQL s;
  // The status is a constant text because the condition admits finished sales alone. Seller and
  // plan are LEFT JOINs, so a sale lacking either still pays its bonus line.
  s << "SELECT v.idPessoaRT, v.idVenda, v.nomeRT, p1.razaoSocial, v.vTotal, pv.nome AS planoVenda, "
       "'FINALIZADO' AS status, v.razaoSocial AS cliente, v.vRT, v.dtVenda "
       "FROM vendas v LEFT JOIN pessoas p1 ON (p1.idPessoa = v.idVendedor) "
       "LEFT JOIN plano_vendas pv ON (pv.idPlanoVenda = v.idPlanoVenda) "
       "WHERE v.idPessoaRT > 0 AND v.status = 'F'";
  FiltroBonificacao(s, f, "v.");
  s << " ORDER BY v.idPessoaRT, v.idVenda";
  TDadosRelatorio d = LerDadosRelatorio(conexao, s);
  // The position is looked up before the rename, since vRT can no longer be found under its name
  // afterwards.
  const int rt = d.Indice(QStringLiteral("vRT"));
  d.Colunas[rt] = QStringLiteral("comissao");
  // The bonus as a figure (an empty one is 0), printed "20,050$" by its column's mask.
  for (QVariantList& l : d.Linhas) l[rt] = MoedaDoBanco(l[rt]).ToDouble();
  return d;
}

TDadosRelatorio ResumoBonificacao(QSqlDatabase conexao, const TFiltroBonificacao& f) {
  TConsultaSQL s;
  // The name is taken with MAX so that a beneficiary gives one row even if the sales stored
  // different spellings. percentualMedio is the plain mean over the sales, not weighted by value:
  // 100 at 10 % and 900 at 2 % give 6, not 2.8.
  s << "SELECT idPessoaRT, MAX(nomeRT) AS nomeRT, SUM(vTotal) AS vendas, AVG(pRT) AS percentualMedio, "
       "SUM(vRT) AS totalComissao FROM vendas WHERE idPessoaRT > 0 AND status = 'F'";
  FiltroBonificacao(s, f, "");
  s << " GROUP BY idPessoaRT ORDER BY idPessoaRT";
  return LerDadosRelatorio(conexao, s);
}

namespace {
TCelulaExportada Texto(const QString& t) { return {t, {}, {}}; }
// An amount of the database as a figure printed by the mask.
TCelulaExportada Figura(const QVariant& v, const char* mascara) {
  return CelulaDaMascara(MoedaDoBanco(v).ToDouble(), QString::fromLatin1(mascara));
}
TCelulaExportada Figura(Currency v, const char* mascara) { return CelulaDaMascara(v.ToDouble(), QString::fromLatin1(mascara)); }
}  // namespace

// The columns end at 51, 61 and 81, the last being the length of the rules. An empty summary still
// prints the heading, both rules and totals of zero.
TLinhasEmColunas LinhasResumoBonificacao(const TDadosRelatorio& resumo) {
  // BENEFICIARIO, then VENDAS and COMISSAO right-aligned where the heads
  // end, each with the room up to the column before.
  TLinhasEmColunas r{{{0, 51}, {52, 9, true}, {62, 19, true}}, {}};
  r.Linhas.push_back({Texto(QStringLiteral("BENEFICIARIO")), Texto(QStringLiteral("VENDAS")), Texto(QStringLiteral("COMISSAO"))});
  r.Linhas.push_back({Texto(QString(81, u'='))});
  Currency vendas, comissao;
  for (int i = 0; i < resumo.Count(); ++i) {
    const auto v = [&](const char* c) { return resumo.Valor(i, QString::fromLatin1(c)); };
    r.Linhas.push_back({Texto(PreencherEsquerda(v("idPessoaRT").toString(), QStringLiteral("0"), 5) + u'-' + v("nomeRT").toString()),
                        Figura(v("vendas"), "0.00"), Figura(v("totalComissao"), "0.00$")});
    // Each amount is rounded to the two decimals its line shows before it is added, so the total
    // matches the printed column: two lines of 10.005 print 10.01 each and total 20.02, not 20.01.
    vendas += MoedaDoBanco(v("vendas")).RoundHalfAway(2);
    comissao += MoedaDoBanco(v("totalComissao")).RoundHalfAway(2);
  }
  r.Linhas.push_back({Texto(QString(81, u'='))});
  // The empty first cell holds the place of the name, so the totals land under their own columns.
  r.Linhas.push_back({Texto(QString()), Figura(vendas, "0.00"), Figura(comissao, "0.00")});
  return r;
}

// ---------------------------------------------------------------- sale details

TDadosRelatorio DetalhesDaVenda(QSqlDatabase conexao, const QString& idMovimentacao) {
  TConsultaSQL s;
  // CONCAT returns null as soon as one part is null, so city and address wrap their parts in
  // COALESCE. CONCAT_WS skips null parts by itself, which leaves the customer's number standing
  // when the name is missing. An entry, or a document not in state E, gives no row.
  s << "SELECT m.idMovimentacao, m.dtMovimentacao, CONCAT_WS(' - ', m.idPessoa, p.razaoSocial) AS Cliente, "
       "CONCAT(COALESCE(m.cidade, ''), ' - ', COALESCE(m.uf, '')) AS Cidade, m.bairro, "
       "CONCAT(COALESCE(m.logradouro, ''), ', ', COALESCE(m.numero, '')) AS Endereco, m.telefone, m.cpfCnpj, o.login "
       "FROM movimentacao m LEFT JOIN pessoas p ON (p.idPessoa = m.idPessoa) "
       "LEFT JOIN acesso_operadores o ON (o.idOperador = m.idOperador) "
       "WHERE m.modoMov = 'S' AND m.stMov = 'E' AND m.idMovimentacao = ";
  s.Par(idMovimentacao.trimmed());
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ItensDetalhesDaVenda(QSqlDatabase conexao, const QString& idMovimentacao) {
  TConsultaSQL s;
  // Cancelled items are returned too, told apart by their own column. An item whose product is no
  // longer registered stays, with its code alone.
  s << "SELECT i.idMovimentacao, CONCAT_WS(' - ', i.idProduto, p.nome) AS Produto, i.qtde, i.valUn, i.subTotal, "
       "i.cancelado FROM itens i LEFT JOIN produtos p ON (p.idProduto = i.idProduto) WHERE i.idMovimentacao = ";
  s.Par(idMovimentacao.trimmed());
  s << " ORDER BY i.idItem";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ParcelasDetalhesDaVenda(QSqlDatabase conexao, const QString& idMovimentacao) {
  TConsultaSQL s;
  // idOrigem is matched together with tpOrigem, since the number alone does not say what kind of
  // origin it belongs to. Ordering by the number of instalments first puts a single 1/1 before a
  // series 1/3 to 3/3.
  s << "SELECT c.idOrigem AS idMovimentacao, c.idConta, c.parcela, c.qtdeParcelas, c.valor, c.dtVencimento, "
       "c.dtBaixa, t.descricao FROM contas c JOIN tipo_pg t ON (t.codTipoPg = c.codTipoPg) "
       "WHERE c.tpOrigem = 'MOV' AND c.idOrigem = ";
  s.Par(idMovimentacao.trimmed());
  s << " ORDER BY c.qtdeParcelas, c.parcela";
  return LerDadosRelatorio(conexao, s);
}

TLinhasEmColunas LinhasParcelasDetalhes(const TDadosRelatorio& parcelas) {
  // "ID (12) NN/NN    VALOR (8)    VENCIMENTO    PAGAMENTO    FORMA"
  TLinhasEmColunas r{{{0, 18}, {22, 8, true}, {34, 10}, {48, 10}, {62, 0}}, {}};
  // Gives a date cell both its text and the date itself. The two patterns differ on purpose: in
  // Qt's formats MM is the month and mm the minutes, while the cell's mask writes the month as mm.
  // A null or invalid date becomes an empty cell, so the cells after it keep their columns.
  const auto data = [](const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? TCelulaExportada{d.toString(QStringLiteral("dd/MM/yyyy")), d, QStringLiteral("dd/mm/yyyy")}
                       : Texto(QString());
  };
  for (int i = 0; i < parcelas.Count(); ++i) {
    const auto v = [&](const char* c) { return parcelas.Valor(i, QString::fromLatin1(c)); };
    r.Linhas.push_back({Texto(PreencherEsquerda(v("idConta").toString(), QStringLiteral("0"), 12) + u' ' +
                              PreencherEsquerda(v("parcela").toString(), QStringLiteral("0"), 2) + u'/' +
                              PreencherEsquerda(v("qtdeParcelas").toString(), QStringLiteral("0"), 2)),
                        Figura(v("valor"), "0.00"), data(v("dtVencimento")), data(v("dtBaixa")),
                        Texto(v("descricao").toString())});
  }
  return r;
}

// ---------------------------------------------------------------- route receipts

namespace {
// The pending deliveries of the route's customers; a cancelled sale's are
// not the driver's to deliver nor to collect.
const char* const kEntregasDaRota =
    "FROM entrega e JOIN vendas v ON (v.idVenda = e.idVenda) JOIN pessoas p ON (p.idPessoa = v.idCliente) ";
// The items of those deliveries.
const char* const kItensDaRota =
    "FROM entrega_itens ei JOIN entrega e ON (e.idEntrega = ei.idEntrega) "
    "JOIN vendas v ON (v.idVenda = e.idVenda) JOIN pessoas p ON (p.idPessoa = v.idCliente) ";
// Starts the WHERE, so it must come after the last JOIN and before any GROUP BY or ORDER BY, and
// it relies on the aliases e, v and p. Deliveries, items and product summary share it and
// therefore cover the same deliveries. The COALESCE matters for a sale with a null status, which a
// bare comparison with 'C' would drop.
void CondicaoRota(TConsultaSQL& s, const QString& idRota) {
  s << "WHERE e.situacao = 'A' AND COALESCE(v.status, '') <> 'C' AND p.idRota = ";
  s.Par(idRota);
}
QString ZerosRota(const QVariant& v, int n) { return PreencherEsquerda(v.toString(), QStringLiteral("0"), n); }
}  // namespace

TDadosRelatorio EntregasDaRota(QSqlDatabase conexao, const QString& idRota) {
  TConsultaSQL s;
  // tipo_pg is joined twice because the plan names one payment type for the down payment and
  // another for the instalments. SomarPagamentoEntrega reads these payment columns by their
  // aliases. The rows follow the customers' order on the route, then the delivery.
  s << "SELECT e.idEntrega, e.qtdeVolumes, v.vTotal, v.idVenda, CONCAT(p.idPessoa, '-', COALESCE(p.razaoSocial, '')) "
       "AS cliente, p.nomeFantasia, p.cpfCnpj, p.rgIe, CONCAT(COALESCE(c.cidade, ''), ', ', COALESCE(c.uf, '')) AS cidade, "
       "p.bairro, CONCAT(COALESCE(p.logradouro, ''), ', ', COALESCE(p.numero, '')) AS endereco, p.complemento, p.tel, "
       "p.cel, pv.codTipoPgEnt, t1.descricao AS descEntrada, v.entrada, v.vEntrada, t2.descricao AS descParcela, "
       "pv.codTipoPgPar, v.qtdeParcelas, v.vParcela "
    << kEntregasDaRota
    << "LEFT JOIN cidades c ON (c.codCidade = p.codCidade) "
       "LEFT JOIN plano_vendas pv ON (pv.idPlanoVenda = v.idPlanoVenda) "
       "LEFT JOIN tipo_pg t1 ON (t1.codTipoPg = pv.codTipoPgEnt) LEFT JOIN tipo_pg t2 ON (t2.codTipoPg = pv.codTipoPgPar) ";
  CondicaoRota(s, idRota);
  s << " ORDER BY p.ordem, e.idEntrega";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ItensEntregasDaRota(QSqlDatabase conexao, const QString& idRota) {
  TConsultaSQL s;
  // The price is not in the delivery, so it is fetched from the sale's item of the same number. An
  // item without such a counterpart stays in the list with a null price.
  s << "SELECT ei.idEntrega, ei.idItem, ei.idProduto, ei.nome, ei.un, ei.qtde, ei.qtdeDevolvida, iv.valUn "
    << kItensDaRota << "LEFT JOIN itens_vendas iv ON (iv.idVenda = e.idVenda AND iv.idItem = ei.idItem) ";
  CondicaoRota(s, idRota);
  s << " ORDER BY ei.idEntrega, ei.idItem";
  return LerDadosRelatorio(conexao, s);
}

TDadosRelatorio ResumoProdutosRota(QSqlDatabase conexao, const QString& idRota) {
  TConsultaSQL s;
  // Adds up what remains after returns: 10 delivered and 3 returned count as 7. The unit is part
  // of the group, so one product in two units gives two rows instead of a mixed sum.
  s << "SELECT ei.idProduto, MAX(ei.nome) AS nome, ei.un, SUM(ei.qtde - ei.qtdeDevolvida) AS qtde " << kItensDaRota;
  CondicaoRota(s, idRota);
  // Products of one name stand in the order of their codes, every time.
  s << " GROUP BY ei.idProduto, ei.un ORDER BY nome, ei.idProduto, ei.un";
  return LerDadosRelatorio(conexao, s);
}

// Each item is a function from column name to value, so the lines do not depend on where the item
// is stored. The product column of 49 is the five-digit code, the dash and 43 characters of name.
TLinhasEmColunas ItensComprovante(const std::vector<std::function<QVariant(const char*)>>& itens) {
  // "0001 00010-NOME (43) UN  QTDE (9) VALUN (9) ________"
  TLinhasEmColunas r{{{0, 4}, {5, 49}, {55, 3, true}, {59, 9, true}, {69, 9, true}, {79, 8}}, {}};
  for (const auto& i : itens)
    r.Linhas.push_back({Texto(ZerosRota(i("idItem"), 4)), Texto(ZerosRota(i("idProduto"), 5) + u'-' + i("nome").toString()),
                        // The quantity as the summaries print it: 0,005 stays 0,005.
                        Texto(i("un").toString().trimmed()), Figura(i("qtde"), "0.000"), Figura(i("valUn"), "0.000"),
                        Texto(QStringLiteral("________"))});
  return r;
}

TLinhasEmColunas ResumoPorCliente(const TDadosRelatorio& entregas, const TDadosRelatorio& itens) {
  // "   CODE-NOME UN QTDE (11)": the product under "Produto", the unit and quantity under theirs.
  TLinhasEmColunas r{{{3, 51}, {55, 3, true}, {59, 11, true}}, {}};
  for (int e = 0; e < entregas.Count(); ++e) {
    r.Linhas.push_back({Texto(entregas.Valor(e, QStringLiteral("cliente")).toString())});
    r.Linhas.push_back({Texto(QString(88, u'-'))});
    const QVariant id = entregas.Valor(e, QStringLiteral("idEntrega"));
    // Every delivery scans the whole item list, because the items are sorted by delivery id while
    // the deliveries follow the route. Matching by id keeps the block right in either order.
    for (int i = 0; i < itens.Count(); ++i) {
      if (itens.Valor(i, QStringLiteral("idEntrega")) != id) continue;
      const auto v = [&](const char* c) { return itens.Valor(i, QString::fromLatin1(c)); };
      r.Linhas.push_back({Texto(v("idProduto").toString() + u'-' + v("nome").toString()),
                          Texto(v("un").toString().trimmed()), Figura(v("qtde"), "0.000")});
    }
    // An empty line closes each customer's block.
    r.Linhas.emplace_back();
  }
  return r;
}

TLinhasEmColunas ResumoPorProduto(const TDadosRelatorio& resumo) {
  // In the columns of the per-customer summary, under the same captions.
  TLinhasEmColunas r{{{3, 51}, {55, 3, true}, {59, 11, true}}, {}};
  for (int i = 0; i < resumo.Count(); ++i) {
    const auto v = [&](const char* c) { return resumo.Valor(i, QString::fromLatin1(c)); };
    r.Linhas.push_back({Texto(v("idProduto").toString() + u'-' + v("nome").toString()), Texto(v("un").toString().trimmed()),
                        Figura(v("qtde"), "0.000")});
  }
  return r;
}

// Adds one delivery's payments to the route's totals in formas and returns the two texts of its
// receipt, down payment first. Call it once per delivery on the same list.
std::pair<QString, QString> SomarPagamentoEntrega(std::vector<TFormaPagamentoRota>& formas,
                                                  const std::function<QVariant(const char*)>& e) {
  // The list must already hold the payment types: a null code, or one not found, adds to no form.
  const auto somar = [&formas](const QVariant& codigo, Currency valor) {
    for (TFormaPagamentoRota& f : formas)
      if (!codigo.isNull() && f.Codigo == codigo.toString()) {
        f.Valor += valor;
        return;
      }
  };
  std::pair<QString, QString> r;
  // Each form adds the amounts as the receipt prints them.
  const Currency entrada = MoedaDoBanco(e("vEntrada")).RoundHalfAway(2), parcela = MoedaDoBanco(e("vParcela")).RoundHalfAway(2);
  // Zero or less means there was no down payment, so no form is touched.
  if (entrada <= Currency()) {
    r.first = QStringLiteral("Sem entrada");
  } else {
    somar(e("codTipoPgEnt"), entrada);
    r.first = entrada.ToString(2) + QStringLiteral(" em ") + e("descEntrada").toString();
  }
  if (parcela <= Currency()) {
    r.second = QStringLiteral("Sem parcelas");
  } else {
    const int qtde = e("qtdeParcelas").toInt();
    // The rounded instalment is multiplied, so the form's total matches the receipt: 3 times 33.33
    // adds 99.99, even if the sale came to 100.
    somar(e("codTipoPgPar"), parcela * std::int64_t(qtde));
    r.second = ZerosRota(qtde, 2) + QStringLiteral(" X ") + parcela.ToString(2) + QStringLiteral(" em ") +
               e("descParcela").toString();
  }
  return r;
}

// Prints the sums once all deliveries have been added. total is overwritten, not continued, and
// ends as the sum of the lines shown; forms that nobody used are skipped.
TLinhasEmColunas LinhasFormasPagamento(const std::vector<TFormaPagamentoRota>& formas, Currency& total) {
  // "      CODE - DESCRICAO (20)" and the amount 25 blanks after a code of two.
  TLinhasEmColunas r{{{6, 28}, {56, 0}}, {}};
  total = Currency();
  for (const TFormaPagamentoRota& f : formas) {
    if (f.Valor == Currency()) continue;
    r.Linhas.push_back({Texto(f.Codigo + QStringLiteral(" - ") + f.Descricao), Figura(f.Valor, "R$ #,##0.00")});
    total += f.Valor;
  }
  return r;
}

}  // namespace RelatoriosVendas
