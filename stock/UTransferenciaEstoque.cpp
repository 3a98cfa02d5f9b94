/*
 * Checks, prints and saves a transfer of products between two stock locations. VerificarLinha
 * judges one line against the lines already held, Validar judges the chosen lists, and Comprovante
 * turns the same data into receipt lines. Gravar runs Validar and then calls Gerar twice inside
 * one unit of work, the exit first and the entry second. sUuid ties the two halves: the first call
 * stores the identifier it gets back and the second sends it on.
 */
#include "stock/UTransferenciaEstoque.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "voza/base/Exception.h"

using MovimentoEstoque::CodigoDoItem;

TTransferenciaEstoque::TVerificacao TTransferenciaEstoque::VerificarLinha(const TLinhaTransferencia& linha,
                                                                          int indice) const {
  if (linha.Quantidade <= Currency()) return TVerificacao::QuantidadeZero;
  // Other lines of the same product count too. With an origin stock of 10 and other lines taking 4
  // and 3, a quantity of 3 totals 10 and passes, while 4 totals 11 and returns ExcedeOrigem.
  Currency total = linha.Quantidade;
  // The line at `indice` is skipped because its old quantity is being replaced; -1 matches no
  // position, so a new line is added to all the others.
  for (int i = 0; i < int(Linhas.size()); ++i)
    if (i != indice && Linhas[size_t(i)].IdProduto == linha.IdProduto) total += Linhas[size_t(i)].Quantidade;
  return total > linha.EstoqueOrigem ? TVerificacao::ExcedeOrigem : TVerificacao::Ok;
}

QString TTransferenciaEstoque::Validar() const {
  // Two lists with nothing chosen are equal as well, so the code must be above zero here; without
  // that test an untouched form would not reach the message asking for a destination.
  if (CodigoDoItem(EstoqueDestino) > 0 && EstoqueDestino == EstoqueOrigem)
    return QStringLiteral("O Estoque de Destino não pode ser igual ao de Origem!");
  if (CodigoDoItem(EstoqueDestino) <= 0) return QStringLiteral("Selecione o Estoque de Destino");
  if (CodigoDoItem(NaturezaOrigem) <= 0 || CodigoDoItem(NaturezaDestino) <= 0)
    return QStringLiteral("Selecione uma Natureza de Operação");
  return QString();
}

TComprovante TTransferenciaEstoque::Comprovante(const QDate& dia) const {
  using namespace ComprovanteEstoque;
  TComprovante c;
  auto texto = [&c](const QString& t) { c.push_back({false, t, std::nullopt}); };
  auto comFonte = [&c](const QString& t, const TFonteMiniImpressora& f) { c.push_back({false, t, f}); };
  const QString cerquilhas(kColunas, QLatin1Char('#'));
  c.push_back({true, QString(), std::nullopt});
  texto(cerquilhas);
  comFonte(QStringLiteral("TRANSFERÊNCIA DE ESTOQUE"), FonteTitulo());
  texto(cerquilhas);
  texto(QStringLiteral(" "));
  texto(QStringLiteral("CRIADOR: ") + NomeOperadorLogado);
  texto(QStringLiteral("ESTOQUE ORIGEM: ") + EstoqueOrigem);
  texto(QStringLiteral("ESTOQUE DESTINO: ") + EstoqueDestino);
  texto(QStringLiteral(" "));
  comFonte(QStringLiteral("PRODUTOS"), FonteCentroNegrito());
  texto(QStringLiteral("ITEM PRODUTO"));
  texto(QStringLiteral("             QTDE UND   VAL. COMPRA   VAL. VENDA"));
  texto(QString(kColunas, QLatin1Char('=')));
  int n = 0;
  const QString b = QStringLiteral(" ");
  for (const TLinhaTransferencia& l : Linhas) {
    // Both rows of an item are laid out for 48 columns: 4 + 1 + 43 here, and 5 + 12 + 1 + 3 + 2 +
    // 12 + 1 + 12 below. A changed width must be matched in the heading above.
    texto(PreencherEsquerda(QString::number(++n), QStringLiteral("0"), 4) + b + Direita(l.Nome, 43));
    texto(QString(5, QLatin1Char(' ')) + PreencherEsquerda(Numero(l.Quantidade), b, 12) + b +
          PreencherEsquerda(l.Un, b, 3) + QStringLiteral("  ") + PreencherEsquerda(Numero(l.ValCompra), b, 12) + b +
          PreencherEsquerda(Numero(l.ValVenda), b, 12));
  }
  texto(QString(kColunas, QLatin1Char('-')));
  texto(b);
  texto(b);
  texto(PreencherDireita(dia.toString(QStringLiteral("dd")) + QStringLiteral(" DE ") + NomeMes(dia.month()) +
                             QStringLiteral(" DE ") + dia.toString(QStringLiteral("yyyy")) + b,
                         QStringLiteral("_"), kColunas));
  texto(b);
  texto(cerquilhas);
  texto(b);
  return c;
}

MovimentoEstoque::TGravado TTransferenciaEstoque::Gerar(bool saida) {
  MovimentoEstoque::TCabecalho c;
  c.TpNota = TipoNota::Transferencia;
  c.ModoMov = saida ? QStringLiteral("S") : QStringLiteral("E");
  c.IdNatOp = CodigoDoItem(saida ? NaturezaOrigem : NaturezaDestino);
  c.InfCpl = IdOperadorLogado + QStringLiteral("-") + NomeOperadorLogado;
  c.IdOperador = IdOperadorLogado;
  c.Uuid = sUuid;
  const int estoque = CodigoDoItem(saida ? EstoqueOrigem : EstoqueDestino);
  std::vector<MovimentoEstoque::TItem> itens;
  for (const TLinhaTransferencia& l : Linhas) {
    MovimentoEstoque::TItem i;
    i.IdProduto = l.IdProduto;
    i.Qtde = l.Quantidade;
    // Both halves carry the purchase price; ValVenda goes only to the receipt.
    i.ValUn = l.ValCompra;
    i.IdEstoque = estoque;
    itens.push_back(i);
  }
  MovimentoEstoque::TGravado g = MovimentoEstoque::GravarMovimento(fConexao, c, itens);
  // Kept so that the next call puts the same uuId in its header, which is what joins exit and
  // entry.
  sUuid = g.Uuid;
  return g;
}

void TTransferenciaEstoque::Gravar() {
  if (Linhas.empty()) return;
  const QString erro = Validar();
  if (!erro.isEmpty()) throw Exception(erro);
  TUnidadeEstoque unidade(fConexao);
  const QString uuidAntes = sUuid;
  // The goods only change place: the stock triggers consume no component of
  // a made product for either half, whatever the production setting.
  struct TEntreLocais {
    QSqlDatabase c;
    explicit TEntreLocais(QSqlDatabase conexao) : c(conexao) { ExecutarSQL(c, QStringLiteral("SET @entre_locais = 1"), false); }
    // Runs on every way out of Gravar once the variable is set, after Confirmar or after an error,
    // because a session variable would otherwise outlast the transfer and affect later movements
    // on this connection.
    ~TEntreLocais() {
      try {
        ExecutarSQL(c, QStringLiteral("SET @entre_locais = NULL"), false);
      } catch (...) {
        // A session that is gone keeps no variable.
      }
    }
  } entreLocais(fConexao);
  for (const bool saida : {true, false}) {
    try {
      Gerar(saida);
    } catch (const std::exception& e) {
      unidade.Desfazer();
      // The identifier of a half that was rolled back must not stay behind, or a new attempt would
      // start from it.
      sUuid = uuidAntes;
      throw Exception((saida ? QStringLiteral("frmTransferência.GerarSaida") : QStringLiteral("frmTransferência.GerarEntrada")) +
                      MensagemDe(e));
    }
  }
  unidade.Confirmar();
}
