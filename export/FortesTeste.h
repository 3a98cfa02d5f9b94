#pragma once
// What the tests of the accounting export share: the products fixture with
// the groups, natures, service documents and freight notes emptied too, and
// small inserts of the rows the writers read.

#include "core/UGetSerial.h"
#include "testsupport/ProdutosTeste.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace fortesteste {

class BancoFortes : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    Exec("SET @exec_trigger = 1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos", "conhecimento_transporte", "nat_op", "grupo_produtos"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
  }
  void Grupo(int id, const QString& descricao, const QString& subTipo) {
    Exec(QStringLiteral("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo, SubTipo) VALUES (%1, '%2', 'P', '%3')")
             .arg(id)
             .arg(descricao, subTipo));
  }
  // A product; grupo 0 leaves the group empty (NULL).
  void Produto(int id, const QString& nome, const QString& un, int grupo) {
    Exec(QStringLiteral("INSERT INTO produtos (idProduto, nome, un, idgrupoProduto) VALUES (%1, '%2', '%3', %4)")
             .arg(id)
             .arg(nome, un, grupo ? QString::number(grupo) : QStringLiteral("NULL")));
  }
  // A fiscal movement of that kind and day, of the person, with one line per product.
  void Movimento(int id, const QString& tpNota, const QString& data, int idPessoa, std::initializer_list<int> produtos = {}) {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                        "idPessoa) VALUES (%1, 'M', '%2', 'S', '%3', '%3', %4)")
             .arg(id)
             .arg(tpNota, data)
             .arg(idPessoa));
    int item = 0;
    for (int p : produtos)
      Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque) VALUES (%1, %2, %3, 1, 1)")
               .arg(id)
               .arg(++item)
               .arg(p));
  }
  // The lines as an import file: the closing TRA added, saved as the export
  // saves its files, and read back.
  QByteArray Salvo(QStringList linhas) {
    linhas << QStringLiteral("TRA|") + QString::number(linhas.size() + 1);
    const QString arquivo = QDir(pastaImportacao.path()).filePath(QStringLiteral("importacao.fs"));
    SalvarTextoAnsi(arquivo, linhas);
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir pastaImportacao;

  // A service document of the day, of the person, with one line per product.
  void Servico(int id, const QString& data, int idPessoa, std::initializer_list<int> produtos = {}) {
    Exec(QStringLiteral("INSERT INTO servicos (idServico, dtEmissao, idPessoa) VALUES (%1, '%2', %3)")
             .arg(id)
             .arg(data)
             .arg(idPessoa));
    int item = 0;
    for (int p : produtos)
      Exec(QStringLiteral("INSERT INTO servicos_itens (idServico, idItem, idProduto) VALUES (%1, %2, %3)")
               .arg(id)
               .arg(++item)
               .arg(p));
  }
};

// Field n (1 = the first after the identifier) of a record line.
inline QString Campo(const QString& linha, int n) { return linha.section(QLatin1Char('|'), n, n); }

}  // namespace fortesteste
