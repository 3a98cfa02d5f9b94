/*
 * Builds the report once and reshapes it at print time. The constructor lays out named boxes for
 * the full landscape list; BtnPrintClick finds them by name to hide, move or fill them, and skips
 * a name it does not find. The lookup in Button1Click and callers that set sID and Modo both lead
 * to BtnPrintClick, which needs sID and takes sModo and sStatus for the title. It reads the
 * movement, fits the layout to tpNota, loads the items into memory, prepares the pages and opens
 * the preview.
 */
#include "documents/forms/UrptRomaneio.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "registers/forms/UProdutosComum.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QGuiApplication>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const QString kMoeda = QStringLiteral("R$#,####0.00");
const QString kMoedaUn = QStringLiteral("R$#,####0.000");

// The boxes of the fiscal data: shown for the full list only.
const char* const kCaixasFiscais[] = {"lbChave", "vlChave", "lbNumero", "vlNumero", "lbBase", "vlBase",
                                      "lbEspecie", "vlEspecie", "lbFrete", "vlFrete", "tiICMS", "cpICMS",
                                      "tiDesconto", "cpDesconto", "tiLucro", "cpLucro", "tiPreco", "cpPreco"};

// A null amount gives an empty text, so its box prints blank instead of showing a zero value.
QString TextoMoeda(const QVariant& v, const QString& mascara) {
  return v.isNull() ? QString() : FormatarMascara(MoedaDoBanco(v).ToDouble(), mascara);
}

}  // namespace

TrptRomaneio::TrptRomaneio(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(std::move(conexao)) {
  setObjectName(QStringLiteral("rptRomaneio"));
  setWindowTitle(QStringLiteral("Romaneio"));
  // Button1Click reads its values by the aliases of this statement: ID, Modo, Fornecedor and
  // Numero NF. An alias changed only here would leave the matching value empty there. Modo arrives
  // as the word Entrada or Saída, not as the letter stored in modoMov.
  EscolherMovimentacao = [this](QVariantMap& l) {
    ProdutosComum::TConsultaAuxiliar q;
    q.Caption = QStringLiteral("Busca");
    q.SQL = QStringList{
        QStringLiteral("SELECT m.idMovimentacao AS \"ID\", IF(m.modoMov = 'E', 'Entrada', 'Saída') AS \"Modo\","),
        QStringLiteral("  m.tpNota AS \"Nota\", m.dtEmissao AS \"Dt. Emissão\", m.numNF AS \"Numero NF\","),
        QStringLiteral("  m.nomePessoa AS \"Fornecedor\", CONCAT(m.cidade, '-', m.uf) AS \"Cidade\", m.chaveNFe AS \"Chave\""),
        QStringLiteral("FROM movimentacao AS m"),
        QStringLiteral("WHERE (1=1) AND (m.idMovimentacao LIKE \"%%\" OR m.dtEmissao LIKE \"%%\" OR m.tpNota LIKE \"%%\""),
        QStringLiteral("  OR m.numNF LIKE \"%%\" OR m.nomePessoa LIKE \"%%\" OR m.cidade LIKE \"%%\" OR m.uf LIKE \"%%\""),
        QStringLiteral("  OR m.chaveNFe LIKE \"%%\")"),
        QStringLiteral("ORDER BY m.idMovimentacao")};
    return ProdutosComum::Escolher(this, fConexao, q, l);
  };
  edtNota = AdicionarPesquisa(QStringLiteral("Nota Fiscal"), QStringLiteral("edtNota"), QStringLiteral("Button1"), Button1);
  // The box is for display: BtnPrintClick tests sID, so an id set by a caller prints even while
  // this box is empty.
  edtNota->clear();
  connect(Button1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { Button1Click(); }); });

  // The movement's header, under the title.
  TBanda& mov = QuickRep.BandaTitulo().Filho(22);
  mov.Nome = QStringLiteral("bdMovimentacao");
  // Puts a caption and its value side by side. The value starts where the caption's width ends:
  // lbNumero at 0 with width 18 puts vlNumero at 18. The value is created empty, and BtnPrintClick
  // fills it by name.
  auto par = [&mov](const char* lb, const char* vl, const QString& rotulo, double x, double y, double wr, double wv) {
    mov.Texto(QString::fromLatin1(lb), QRectF(x, y, wr, 5), rotulo, true);
    mov.Texto(QString::fromLatin1(vl), QRectF(x + wr, y, wv, 5), QString());
  };
  par("lbPessoa", "vlPessoa", QStringLiteral("Fornecedor:"), 0, 0, 26, 110);
  par("lbChave", "vlChave", QStringLiteral("Chave de Acesso:"), 140, 0, 32, 100);
  par("lbNumero", "vlNumero", QStringLiteral("Número:"), 0, 6, 18, 30);
  par("lbEspecie", "vlEspecie", QStringLiteral("Especie:"), 52, 6, 18, 30);
  par("lbEmissao", "vlEmissao", QStringLiteral("Dt. Emissão:"), 0, 12, 26, 24);
  par("lbMovimentacao", "vlMovimentacao", QStringLiteral("Dt. Movimentação:"), 52, 12, 34, 24);
  par("lbBase", "vlBase", QStringLiteral("Base Cal.:"), 140, 6, 22, 40);
  par("lbFrete", "vlFrete", QStringLiteral("Frete:"), 140, 12, 22, 40);

  // Column titles and the item lines.
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  // ti names the title box, cp the value box, and campo the column of the item query. A null
  // mascara marks a text column, aligned left; a column with a mask is aligned right. The masks
  // are held by pointer, which works because the table is used only inside the constructor, while
  // the local strings still exist.
  struct Coluna {
    const char *ti, *cp, *titulo, *campo;
    double x, w;
    const QString* mascara;
  };
  const QString qtde = QStringLiteral("0.00#,##"), lucro = QStringLiteral("0.00");
  // campo must match a column or alias of the item query in BtnPrintClick. The last column ends at
  // 244 + 30 = 274 mm, too wide for a portrait page.
  const Coluna colunas[] = {{"tiProduto", "cpProduto", "Produto", "Produto", 0, 88, nullptr},
                            {"tiUn", "cpUn", "Unid.", "un", 89, 12, nullptr},
                            {"tiQtde", "cpQtde", "Qtde.", "qtde", 102, 20, &qtde},
                            {"tiICMS", "cpICMS", "Val. ICMS", "vICMS", 123, 24, &kMoeda},
                            {"tiDesconto", "cpDesconto", "Val. Desc.", "valDesconto", 148, 24, &kMoeda},
                            {"tiValUn", "cpValUn", "Val. UN", "valUn", 173, 24, &kMoedaUn},
                            {"tiSubTotal", "cpSubTotal", "Sub. Total", "subTotal", 198, 26, &kMoeda},
                            {"tiLucro", "cpLucro", "Lucro %", "pLucro", 225, 18, &lucro},
                            {"tiPreco", "cpPreco", "Preço Atual", "valVenda", 244, 30, &kMoedaUn}};
  TBanda& det = QuickRep.Detalhe();
  // Converts 18 pixels at 96 per inch to millimetres: 18 * 25.4 / 96 = 4.76, enough for the 4.5 mm
  // boxes. BtnPrintClick sets the height again for the kind being printed.
  det.Altura = 18 * 25.4 / 96;
  for (const Coluna& c : colunas) {
    const auto al = c.mascara ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    TElemento& t = titulos.Texto(QString::fromLatin1(c.ti), QRectF(c.x, 0, c.w, 5), QString::fromUtf8(c.titulo), true);
    t.Alinhamento = al;
    det.Campo(QString::fromLatin1(c.campo), QRectF(c.x, 0, c.w, 4.5), c.mascara ? *c.mascara : QString(), al).Nome =
        QString::fromLatin1(c.cp);
  }
  // The reason starts at y = 5, below the normal 4.76 mm line; BtnPrintClick makes it visible and
  // doubles the line height for damages.
  det.Texto(QStringLiteral("lbMotivo"), QRectF(0, 5, 16, 4.5), QStringLiteral("Motivo:"), true);
  det.Campo(QStringLiteral("infAdicionais"), QRectF(17, 5, 170, 4.5)).Nome = QStringLiteral("cpMotivo");
  Zebrar(det, gZebrado);

  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 6;
  sumario.LinhaAcima = true;
  sumario.Texto(QString(), QRectF(0, 0, 14, 6), QStringLiteral("Total:"), true);
  sumario.Adicionar(TTipoElemento::teContagem, QRectF(15, 0, 20, 6));
  sumario.Texto(QString(), QRectF(120, 0, 26, 6), QStringLiteral("Valor Total:"), true);
  // Filled from the movement's totalLiquido, not summed from the lines, so it can differ from the
  // sum of the Sub. Total column.
  sumario.Texto(QStringLiteral("vlTotal"), QRectF(147, 0, 40, 6), QString());
  SetTitulo(QStringLiteral("Romaneio"));
  FormCreate();
}

// The comparison is exact: "E" and "ENTRADA" give ENTRADA, but "Entrada" in mixed case gives
// SAÍDA. That is why Button1Click turns the word from the lookup into a letter first.
void TrptRomaneio::SetModo(const QString& modo) {
  sModo = modo == QLatin1String("E") || modo == QLatin1String("ENTRADA") ? QStringLiteral("ENTRADA")
                                                                         : QStringLiteral("SAÍDA");
}

// A cancelled lookup leaves the earlier sID, sModo and text as they were. The function is tested
// before the call because calling an empty std::function throws.
void TrptRomaneio::Button1Click() {
  QVariantMap l;
  if (!EscolherMovimentacao || !EscolherMovimentacao(l)) return;
  sID = l.value(QStringLiteral("ID")).toString();
  SetModo(l.value(QStringLiteral("Modo")).toString() == QLatin1String("Entrada") ? QStringLiteral("E")
                                                                                 : QStringLiteral("S"));
  edtNota->setText(l.value(QStringLiteral("Fornecedor")).toString() + QStringLiteral(" NF: ") +
                   l.value(QStringLiteral("Numero NF")).toString());
  BtnPrint->setFocus();
}

// The two early returns, for an empty sID and for a movement that is not found, leave the form
// open for another choice. After the preview the form closes itself.
void TrptRomaneio::BtnPrintClick() {
  if (sID.trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Selecione uma nota fiscal de Entrada"), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  QSqlQuery m(fConexao);
  // sID is bound as an integer; text that is not a number becomes 0. CONCAT gives null as soon as
  // one part is null, hence the COALESCE calls: person 42 without a name still gives "00042 - ".
  ExecutarSQLPreparado(m,
                       QStringLiteral("SELECT m.idMovimentacao, m.stMov, m.tpNota, m.modoMov, m.dtEmissao, "
                                      "m.dtMovimentacao, m.numNF, m.especie, CONCAT(LPAD(COALESCE(m.idPessoa, 0), 5, '0'), "
                                      "' - ', COALESCE(m.nomePessoa, '')) AS Fornecedor, CONCAT(m.cidade, '-', m.uf) AS "
                                      "Cidade, m.chaveNFe, m.bcICMS, m.valFrete, m.totalLiquido FROM movimentacao AS m "
                                      "WHERE m.idMovimentacao = ?"),
                       {sID.toLongLong()});
  if (!m.next()) {
    Mensagem(URelatorioBase::kSemDados, URelatorioBase::kAviso, MB::OK | MB::ICONWARNING);
    return;
  }
  {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor when the block ends, also when a query throws. The block closes before
  // MostrarPreview, so the preview does not open under this wait cursor.
  struct TFimCursor {
    ~TFimCursor() { QGuiApplication::restoreOverrideCursor(); }
  } fimCursor;
  const QString tipo = m.value(QStringLiteral("tpNota")).toString().toUpper();
  const bool ajuste = tipo == QLatin1String("AJU"), avaria = tipo == QLatin1String("AVA"),
             transferencia = tipo == QLatin1String("TRA");
  // Decides the orientation, the fiscal boxes and the place of the value columns. tpNota is
  // compared in upper case, and a null or other kind falls to the full landscape list.
  const bool simples = ajuste || avaria || transferencia;

  QuickRep.Paisagem = !simples;
  // Modo "S" with TRA gives "SAÍDA de TRANSFERENCIA". AVA gives "AVARIA" whatever the direction,
  // and the status appears only in the title of the full list.
  const QString titulo = ajuste          ? sModo.toUpper() + QStringLiteral(" de AJUSTE")
                         : avaria        ? QStringLiteral("AVARIA")
                         : transferencia ? sModo.toUpper() + QStringLiteral(" de TRANSFERENCIA")
                                         : QStringLiteral("ROMANEIO de ") + sModo.toUpper() + QLatin1Char(' ') + sStatus;
  URelatorioBase::MontarLayoutBase(QuickRep, titulo);
  SetTitulo(titulo);
  SetFiltro(QString());
  // Visibility is assigned both ways, so boxes hidden by one print show again when the same form
  // prints another kind.
  for (const char* n : kCaixasFiscais)
    if (TElemento* e = QuickRep.Elemento(QString::fromLatin1(n))) e->Visivel = !simples;
  for (const char* n : {"lbMotivo", "cpMotivo"})
    if (TElemento* e = QuickRep.Elemento(QString::fromLatin1(n))) e->Visivel = avaria;
  // A damage line is 36 * 25.4 / 96 = 9.525 mm high, which holds the reason box ending at 5 + 4.5
  // = 9.5 mm.
  QuickRep.Detalhe().Altura = (avaria ? 36 : 18) * 25.4 / 96;
  // The portrait page keeps the value columns beside the quantity.
  const std::pair<const char*, double> posicoes[] = {{"tiValUn", simples ? 123 : 173}, {"cpValUn", simples ? 123 : 173},
                                                      {"tiSubTotal", simples ? 148 : 198},
                                                      {"cpSubTotal", simples ? 148 : 198}};
  // In the simple list Val. UN takes the place of the hidden Val. ICMS, 123 to 147 mm, and Sub.
  // Total that of Val. Desc., 148 to 174 mm. Title and value box must move together to stay in
  // line.
  for (const auto& [n, x] : posicoes)
    if (TElemento* e = QuickRep.Elemento(QString::fromLatin1(n))) e->Area.moveLeft(x);

  auto texto = [this](const char* nome, const QString& v) {
    if (TElemento* e = QuickRep.Elemento(QString::fromLatin1(nome))) e->Texto = v;
  };
  // A null date becomes an invalid QDate, whose text is empty, so the box prints blank.
  auto data = [&m](const char* c) { return m.value(QString::fromLatin1(c)).toDate().toString(QStringLiteral("dd/MM/yyyy")); };
  texto("lbPessoa", sModo == QLatin1String("ENTRADA") ? QStringLiteral("Fornecedor:") : QStringLiteral("Destinatário:"));
  texto("vlPessoa", m.value(QStringLiteral("Fornecedor")).toString());
  texto("vlChave", m.value(QStringLiteral("chaveNFe")).toString());
  texto("vlNumero", m.value(QStringLiteral("numNF")).toString());
  texto("vlEspecie", m.value(QStringLiteral("especie")).toString());
  texto("vlEmissao", data("dtEmissao"));
  texto("vlMovimentacao", data("dtMovimentacao"));
  texto("vlBase", TextoMoeda(m.value(QStringLiteral("bcICMS")), kMoeda));
  texto("vlFrete", TextoMoeda(m.value(QStringLiteral("valFrete")), kMoeda));
  texto("vlTotal", TextoMoeda(m.value(QStringLiteral("totalLiquido")), kMoeda));

  QSqlQuery d(fConexao);
  // The LEFT JOIN keeps an item whose product row is absent, and COALESCE then keeps its code, as
  // in "00001234 - ". pLucro and valVenda come from produtos, so they show the product's present
  // values, not those of the movement.
  ExecutarSQLPreparado(d,
                       QStringLiteral("SELECT i.idMovimentacao, i.idItem, CONCAT(LPAD(i.idProduto, 8, '0'), ' - ', "
                                      "COALESCE(p.nome, '')) AS Produto, p.un, i.qtde, i.vICMS, i.valDesconto, i.valUn, "
                                      "i.subTotal, p.pLucro, p.valVenda, i.infAdicionais FROM itens AS i LEFT JOIN "
                                      "produtos AS p ON (p.idProduto = i.idProduto) WHERE i.idMovimentacao = ? "
                                      "ORDER BY i.idItem"),
                       {sID.toLongLong()});
  TDadosRelatorio dados;
  // Column names come from the query itself, so its aliases are what the detail fields look up.
  // The rows are copied out because the query ends with this block, before the preview opens.
  const QSqlRecord r = d.record();
  for (int i = 0; i < r.count(); ++i) dados.Colunas << r.fieldName(i);
  while (d.next()) {
    QVariantList linha;
    for (int i = 0; i < r.count(); ++i) linha << d.value(i);
    dados.Adicionar(linha);
  }
  gZebrado = false;
  QuickRep.Dados = std::move(dados);
  const int paginas = QuickRep.Preparar();
  // The page count is known only after Preparar has run, so this box is filled afterwards.
  if (TElemento* e = QuickRep.Elemento(URelatorioBase::kNoPaginas)) e->Texto = URelatorioBase::TextoNoPaginas(paginas);
  }
  MostrarPreview(QuickRep, this, true);
  close();
}
