/*
 * Defines the shared vocabulary of the slip component as ordinals: bank kinds, remittance layouts,
 * the options of a title and the occurrences exchanged with banks. The one function turns an
 * integer into a bank kind and absorbs values out of range; the other enumerations have no such
 * helper here. The bank kind is a scoped enumeration, so its members need the type name and do not
 * turn into int by themselves. The others are unscoped over int: their members land directly in
 * the including scope, convert to int silently, and must therefore have names that are unique
 * across all of them.
 */
#pragma once
// The enumerations of the bank-slip component.  Ordinals count from 0 in the
// order given; where an ordinal is stored (the bank kind, the occurrence kind
// of the slip INI file) the order must never change: new members go at the end.

// The bank kinds of the slip component.  The ordinal is the code other units
// store and pass around (TipoCobrancaDoBanco gives it for a bank number).
enum class TVOZaTipoCobranca {
  // Ordinal 0 stands for no bank, so a value-initialised kind starts here. TipoCobrancaDoOrdinal
  // also falls back to it, which means its result alone cannot tell a stored 0 from an invalid
  // ordinal.
  cobNenhum,               // 0
  cobBancoDoBrasil,        // 1
  cobSantander,            // 2
  cobCaixaEconomica,       // 3
  cobCaixaSicob,           // 4
  // The ordinal is not the bank number: Numero=237 in the INI file leads to this member, whose
  // ordinal is 5. Casting a bank number to this type would give a value without a member.
  cobBradesco,             // 5
  cobItau,                 // 6
  cobBancoMercantil,       // 7
  cobSicred,               // 8
  cobBancoob,              // 9
  cobBanrisul,             // 10
  cobBanestes,             // 11
  cobHSBC,                 // 12
  cobBancoDoNordeste,      // 13
  cobBRB,                  // 14
  cobBicBanco,             // 15
  // A bank number does not always lead to the wanted kind. Numero=237 alone selects ordinal 5,
  // while the same number together with IndiceVOZa=16 selects this one, so code that stores a kind
  // should keep the ordinal and not just the number.
  cobBradescoSICOOB,       // 16
  cobBancoSafra,           // 17
  cobSafraBradesco,        // 18
  cobBancoCECRED,          // 19
  cobBancoDaAmazonia,      // 20
  cobBancoDoBrasilSICOOB,  // 21
  cobUniprime,             // 22
  cobUnicredRS,            // 23
  cobBanese,               // 24
  cobCrediSIS,             // 25
  cobUnicredES,            // 26
  cobBancoCresolSCRS,      // 27
  cobCitiBank,             // 28
  // The upper bound in TipoCobrancaDoOrdinal names this member. A member added after it gets
  // ordinal 30, and the bound has to move to it in the same change, or 30 would still be turned
  // into cobNenhum.
  cobBancoABCBrasil        // 29
};

// The member of an ordinal; cobNenhum for an ordinal outside the enumeration.
constexpr TVOZaTipoCobranca TipoCobrancaDoOrdinal(int ordinal) {
  // Both ends are tested before the cast because the cast itself accepts any int and would produce
  // a kind that matches no member. So 5 gives cobBradesco and 29 gives cobBancoABCBrasil, while -1
  // and 30 give cobNenhum.
  return ordinal >= 0 && ordinal <= static_cast<int>(TVOZaTipoCobranca::cobBancoABCBrasil)
             ? static_cast<TVOZaTipoCobranca>(ordinal)
             : TVOZaTipoCobranca::cobNenhum;
}

// The ordinals run opposite to the CNAB key of the INI file: there 0 means c240 and 1 means c400,
// whereas here c400 is 0 and c240 is 1. The key must be mapped by comparison and never cast; a
// missing key is expected to give c240.
enum TVOZaLayoutRemessa : int { c400, c240 };
// Not interchangeable with TVOZaCodigoDesconto, although both convert to int. The two agree on 0
// for no discount and 1 for a fixed value, but ordinals 2 to 7 have no counterpart there.
// Cancelling a discount is the separate value 7 and not the same as 0, so a test for nonzero does
// not mean that a discount is granted.
enum TVOZaTipoDesconto : int {
  tdNaoConcederDesconto,
  tdValorFixoAteDataInformada,
  tdPercentualAteDataInformada,
  tdValorAntecipacaoDiaCorrido,
  tdValorAntecipacaoDiaUtil,
  tdPercentualSobreValorNominalDiaCorrido,
  tdPercentualSobreValorNominalDiaUtil,
  tdCancelamentoDesconto
};
// Zero means that the bank distributes the slip, while zero in TVOZaResponEmissao means that the
// client issues it. The shared tb prefix hides this, so set both fields explicitly rather than
// relying on zeroed memory.
enum TVOZaIdentDistribuicao : int { tbBancoDistribui, tbClienteDistribui };
// Ordinals 1 to 4 are all bank cases, including tbBancoNaoReemite, so a comparison with
// tbBancoEmite alone does not cover every case that involves the bank.
enum TVOZaResponEmissao : int { tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite };
enum TVOZaCaracTitulo : int { tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor };
// TipoPessoa=0 in the INI file is read as pFisica, while a payer without a stated kind ends up as
// pOutras, so the fallback is the last member and not ordinal 0. TVOZaPessoaCedente is only an
// alias of this type: the compiler accepts pOutras for a beneficiary as well, and the code that
// assigns it has to keep to the first two members.
enum TVOZaPessoa : int { pFisica, pJuridica, pOutras };
// The person kinds of a beneficiary: pFisica or pJuridica.
using TVOZaPessoaCedente = TVOZaPessoa;
// Yes is 0 and no is 1, the reverse of a boolean. Since the type converts to int, a condition such
// as if (Aceite) would be true for atNao, so compare with the member by name. A title loaded
// without this key gets atNao.
enum TVOZaAceiteTitulo : int { atSim, atNao };
// Zero means calendar days, so a period whose kind was never set counts weekends and holidays too.
enum TVOZaTipoDiasIntrucao : int { diCorridos, diUteis };
enum TVOZaTipoImpressao : int { tipCarne, tipNormal };
enum TVOZaTipoCarteira : int { tctSimples, tctRegistrada, tctEletronica };
enum TVOZaCarteiraEnvio : int { tceCedente, tceBanco, tceBancoEmail };
enum TVOZaCodigoDesconto : int { cdSemDesconto, cdValorFixo };
// Exemption sits in the middle, at 2, and zero means a value per day. A zeroed field is therefore
// not "no interest", unlike TVOZaCodigoDesconto where 0 is no discount, and neither a nonzero test
// nor a range test separates exempt titles from the others.
enum TVOZaCodigoJuros : int { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
// There is no member for the absence of a fine, and zero already means a fixed value. Whether a
// fine applies has to be told from other data, such as its amount.
enum TVOZaCodigoMulta : int { cmValorFixo, cmPercentual };
// cnNenhum says nothing about protest, while cnNaoProtestar and cnNaoNegativar are explicit orders
// not to act. Only 1 and 2 ask for a protest, in calendar or working days, so test for those two
// by name; a nonzero test would also catch 3, 4 and 5.
enum TVOZaCodigoNegativacao : int {
  cnNenhum,
  cnProtestarCorrido,
  cnProtestarUteis,
  cnNaoProtestar,
  cnNegativar,
  cnNaoNegativar
};
// Variants of one layout are not neighbours: lPadrao is 0, lPadraoEntrega is 3 and lPadraoEntrega2
// is 5, with lReciboTopo between the last two. Compare by name and not by range.
enum TVOZaBolLayOut : int { lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lPadraoEntrega2, lFaturaDetal };
enum TVOZaBoletoFCFiltro : int { fiNenhum, fiPDF, fiHTML, fiJPG };

// The occurrence vocabulary every bank maps its codes to: the remittance
// instructions are 0 to 70 and 294 to 296, the return occurrences 71 to 281
// and 283 to 293, and 282 is "none".  The ordinal is what the INI file stores.
enum TVOZaTipoOcorrencia : int {
  // No member has an initializer, so its position alone fixes the ordinal, and the numbers at the
  // line ends are plain text that the compiler does not check. A member inserted after this one
  // would become 1, and an INI file that stored 1 for toRemessaBaixar would then be read as the
  // new member.
  toRemessaRegistrar,  // 0
  toRemessaBaixar,  // 1
  toRemessaDebitarEmConta,  // 2
  toRemessaConcederAbatimento,  // 3
  toRemessaCancelarAbatimento,  // 4
  toRemessaConcederDesconto,  // 5
  toRemessaCancelarDesconto,  // 6
  toRemessaAlterarVencimento,  // 7
  // Close in name to toRemessaAlterarVencSustarProtesto, ordinal 30, but a separate value: a
  // mapping that handles one does not handle the other.
  toRemessaAlterarVencimentoSustarProtesto,  // 8
  toRemessaProtestar,  // 9
  toRemessaSustarProtesto,  // 10
  // Three cancellations with similar names are separate values: this one is 11,
  // toRemessaCancelarInstrucaoProtesto is 12 and toRemessaCancelarInstrucao is 29. Check which one
  // a bank's mapping uses before merging cases.
  toRemessaCancelarInstrucaoProtestoBaixa,  // 11
  toRemessaCancelarInstrucaoProtesto,  // 12
  toRemessaDispensarJuros,  // 13
  toRemessaAlterarNomeEnderecoSacado,  // 14
  toRemessaAlterarNumeroControle,  // 15
  toRemessaOutrasOcorrencias,  // 16
  toRemessaAlterarControleParticipante,  // 17
  toRemessaAlterarSeuNumero,  // 18
  toRemessaTransfCessaoCreditoIDProd10,  // 19
  toRemessaTransferenciaCarteira,  // 20
  toRemessaDevTransferenciaCarteira,  // 21
  toRemessaDesagendarDebitoAutomatico,  // 22
  toRemessaAcertarRateioCredito,  // 23
  toRemessaCancelarRateioCredito,  // 24
  toRemessaAlterarUsoEmpresa,  // 25
  toRemessaNaoProtestar,  // 26
  toRemessaProtestoFinsFalimentares,  // 27
  toRemessaBaixaporPagtoDiretoCedente,  // 28
  toRemessaCancelarInstrucao,  // 29
  toRemessaAlterarVencSustarProtesto,  // 30
  toRemessaCedenteDiscordaSacado,  // 31
  toRemessaCedenteSolicitaDispensaJuros,  // 32
  toRemessaOutrasAlteracoes,  // 33
  toRemessaAlterarModalidade,  // 34
  toRemessaAlterarExclusivoCliente,  // 35
  toRemessaNaoCobrarJurosMora,  // 36
  toRemessaCobrarJurosMora,  // 37
  toRemessaAlterarValorTitulo,  // 38
  toRemessaExcluirSacadorAvalista,  // 39
  toRemessaAlterarNumeroDiasProtesto,  // 40
  toRemessaAlterarPrazoProtesto,  // 41
  toRemessaAlterarPrazoDevolucao,  // 42
  toRemessaAlterarOutrosDados,  // 43
  toRemessaAlterarDadosEmissaoBloqueto,  // 44
  toRemessaAlterarProtestoDevolucao,  // 45
  toRemessaAlterarDevolucaoProtesto,  // 46
  toRemessaNegativacaoSerasa,  // 47
  toRemessaExcluirNegativacaoSerasa,  // 48
  toRemessaAlterarJurosMora,  // 49
  toRemessaAlterarMulta,  // 50
  toRemessaDispensarMulta,  // 51
  toRemessaAlterarDesconto,  // 52
  toRemessaNaoConcederDesconto,  // 53
  toRemessaAlterarValorAbatimento,  // 54
  toRemessaAlterarPrazoLimiteRecebimento,  // 55
  toRemessaDispensarPrazoLimiteRecebimento,  // 56
  toRemessaAlterarNumeroTituloBeneficiario,  // 57
  toRemessaAlterarDadosPagador,  // 58
  toRemessaAlterarDadosSacadorAvalista,  // 59
  toRemessaRecusaAlegacaoPagador,  // 60
  toRemessaAlterarDadosRateioCredito,  // 61
  toRemessaPedidoCancelamentoDadosRateioCredito,  // 62
  toRemessaPedidoDesagendamentoDebietoAutom,  // 63
  toRemessaAlterarEspecieTitulo,  // 64
  toRemessaAlterarContratoCobran,  // 65
  toRemessaNegativacaoSemProtesto,  // 66
  toRemessaBaixaTituloNegativadoSemProtesto,  // 67
  toRemessaAlterarValorMinimo,  // 68
  toRemessaAlterarValorMaximo,  // 69
  toRemessaExcluirNegativacaoSerasaBaixar,  // 70
  // The return occurrences begin here. Everything below this ordinal is a remittance instruction,
  // but the reverse does not hold, because three more instructions follow at the very end of the
  // enumeration.
  toRetornoAbatimentoCancelado,  // 71
  toRetornoAbatimentoConcedido,  // 72
  toRetornoAcertoControleParticipante,  // 73
  toRetornoAcertoDadosRateioCredito,  // 74
  toRetornoAcertoDepositaria,  // 75
  toRetornoAguardandoAutorizacaoProtestoEdital,  // 76
  toRetornoAlegacaoDoSacado,  // 77
  toRetornoAlteracaoDadosBaixa,  // 78
  toRetornoAlteracaoDadosNovaEntrada,  // 79
  toRetornoAlteracaoDadosRejeitados,  // 80
  toRetornoAlteracaoDataEmissao,  // 81
  toRetornoAlteracaoEspecie,  // 82
  toRetornoAlteracaoInstrucao,  // 83
  toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,  // 84
  toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,  // 85
  toRetornoAlteracaoOutrosDadosRejeitada,  // 86
  toRetornoAlteracaoReemissaoBloquetoConfirmada,  // 87
  toRetornoAlteracaoSeuNumero,  // 88
  toRetornoAlteracaoUsoCedente,  // 89
  toRetornoAlterarDataDesconto,  // 90
  toRetornoAlterarPrazoLimiteRecebimento,  // 91
  toRetornoAlterarSacadorAvalista,  // 92
  toRetornoBaixaAutomatica,  // 93
  toRetornoBaixaCreditoCCAtravesSispag,  // 94
  toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp,  // 95
  toRetornoBaixado,  // 96
  toRetornoBaixadoFrancoPagamento,  // 97
  toRetornoBaixadoInstAgencia,  // 98
  toRetornoBaixadoPorDevolucao,  // 99
  toRetornoBaixadoViaArquivo,  // 100
  toRetornoBaixaLiquidadoEdital,  // 101
  toRetornoBaixaManualConfirmada,  // 102
  toRetornoBaixaOuLiquidacaoEstornada,  // 103
  toRetornoBaixaPorProtesto,  // 104
  toRetornoBaixaPorTerSidoLiquidado,  // 105
  toRetornoBaixaRejeitada,  // 106
  toRetornoBaixaSimples,  // 107
  toRetornoBaixaSolicitada,  // 108
  toRetornoBaixaTituloNegativadoSemProtesto,  // 109
  toRetornoBaixaTransferenciaParaDesconto,  // 110
  toRetornoCancelamentoDadosRateio,  // 111
  toRetornoChequeCompensado,  // 112
  toRetornoChequeDevolvido,  // 113
  toRetornoChequePendenteCompensacao,  // 114
  toRetornoCobrancaContratual,  // 115
  toRetornoCobrancaCreditar,  // 116
  toRetornoComandoRecusado,  // 117
  toRetornoConfCancelamentoNegativacaoExpressaTarifa,  // 118
  toRetornoConfEntradaNegativacaoExpressaTarifa,  // 119
  toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa,  // 120
  toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca,  // 121
  toRetornoConfirmacaoAlteracaoBancoSacado,  // 122
  toRetornoConfirmacaoAlteracaoJurosMora,  // 123
  toRetornoConfirmacaoEmailSMS,  // 124
  toRetornoConfirmacaoEntradaCobrancaSimples,  // 125
  toRetornoConfirmacaoExclusaoBancoSacado,  // 126
  toRetornoConfirmacaoInclusaoBancoSacado,  // 127
  toRetornoConfirmacaoPedidoExclNegativacao,  // 128
  // Easily confused with toRetornoConfRecPedidoNegativacao, ordinal 283. In the same way
  // toRetornoConfirmacaoPedidoExclNegativacao is 128 and toRetornoConfRecPedidoExclusaoNegativacao
  // is 284; each pair holds two distinct values that are stored differently.
  toRetornoConfirmacaoRecebPedidoNegativacao,  // 129
  toRetornoConfirmaRecebimentoInstrucaoNaoNegativar,  // 130
  toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa,  // 131
  toRetornoConfRecebimentoInstEntradaNegativacaoExpressa,  // 132
  toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa,  // 133
  toRetornoCustasCartorio,  // 134
  toRetornoCustasCartorioDistribuidor,  // 135
  toRetornoCustasEdital,  // 136
  toRetornoCustasIrregularidade,  // 137
  toRetornoCustasProtesto,  // 138
  toRetornoCustasSustacao,  // 139
  toRetornoCustasSustacaoJudicial,  // 140
  toRetornoDadosAlterados,  // 141
  toRetornoDebitoCustasAntecipadas,  // 142
  toRetornoDebitoDiretoAutorizado,  // 143
  toRetornoDebitoDiretoNaoAutorizado,  // 144
  toRetornoDebitoEmConta,  // 145
  toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos,  // 146
  toRetornoDebitoMensalTarifasExtradoPosicao,  // 147
  toRetornoDebitoMensalTarifasManutencaoTitulosVencidos,  // 148
  toRetornoDebitoMensalTarifasOutrasInstrucoes,  // 149
  toRetornoDebitoMensalTarifasOutrasOcorrencias,  // 150
  toRetornoDebitoMensalTarifasProtestos,  // 151
  toRetornoDebitoMensalTarifasSustacaoProtestos,  // 152
  toRetornoDebitoTarifas,  // 153
  toRetornoDesagendamentoDebitoAutomatico,  // 154
  toRetornoDescontoCancelado,  // 155
  toRetornoDescontoConcedido,  // 156
  toRetornoDescontoRetificado,  // 157
  toRetornoDespesaCartorio,  // 158
  toRetornoDespesasProtesto,  // 159
  toRetornoDespesasSustacaoProtesto,  // 160
  toRetornoDevolvidoPeloCartorio,  // 161
  toRetornoDispensarIndexador,  // 162
  toRetornoDispensarPrazoLimiteRecebimento,  // 163
  toRetornoEmailSMSRejeitado,  // 164
  toRetornoEmissaoBloquetoBancoSacado,  // 165
  toRetornoEncaminhadoACartorio,  // 166
  toRetornoEnderecoSacadoAlterado,  // 167
  toRetornoEntradaBorderoManual,  // 168
  toRetornoEntradaConfirmadaRateioCredito,  // 169
  toRetornoEntradaEmCartorio,  // 170
  toRetornoEntradaRegistradaAguardandoAvaliacao,  // 171
  toRetornoEntradaRejeitaCEPIrregular,  // 172
  toRetornoEntradaRejeitadaCarne,  // 173
  toRetornoEntradaTituloBancoSacadoRejeitada,  // 174
  toRetornoEqualizacaoVendor,  // 175
  toRetornoEstornoBaixaLiquidacao,  // 176
  toRetornoEstornoPagamento,  // 177
  toRetornoEstornoProtesto,  // 178
  toRetornoInstrucaoCancelada,  // 179
  toRetornoInstrucaoNegativacaoExpressaRejeitada,  // 180
  toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,  // 181
  toRetornoInstrucaoRejeitada,  // 182
  toRetornoIOFInvalido,  // 183
  toRetornoJurosDispensados,  // 184
  // Settlements fill 185 to 191 in a row, yet toRetornoLiquidadoOnLine is 278 and
  // toRetornoBaixaLiquidadoEdital is 101. A range test over this run would miss both, so list the
  // members that count as paid.
  toRetornoLiquidado,  // 185
  toRetornoLiquidadoAposBaixaOuNaoRegistro,  // 186
  toRetornoLiquidadoEmCartorio,  // 187
  toRetornoLiquidadoParcialmente,  // 188
  toRetornoLiquidadoPorConta,  // 189
  toRetornoLiquidadoSaldoRestante,  // 190
  toRetornoLiquidadoSemRegistro,  // 191
  toRetornoManutencaoBancoSacadoRejeitada,  // 192
  toRetornoManutencaoSacadoRejeitada,  // 193
  toRetornoManutencaoTituloVencido,  // 194
  toRetornoNegativacaoExpressaInformacional,  // 195
  toRetornoNomeSacadoAlterado,  // 196
  toRetornoOcorrenciasDoSacado,  // 197
  toRetornoOutrasOcorrencias,  // 198
  toRetornoOutrasTarifasAlteracao,  // 199
  toRetornoPagadorDDA,  // 200
  toRetornoPrazoDevolucaoAlterado,  // 201
  toRetornoPrazoProtestoAlterado,  // 202
  toRetornoProtestado,  // 203
  toRetornoProtestoImediatoFalencia,  // 204
  toRetornoProtestoOuSustacaoEstornado,  // 205
  toRetornoProtestoSustado,  // 206
  toRetornoRecebimentoInstrucaoAlterarDados,  // 207
  toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,  // 208
  toRetornoRecebimentoInstrucaoAlterarJuros,  // 209
  toRetornoRecebimentoInstrucaoAlterarNomeSacado,  // 210
  toRetornoRecebimentoInstrucaoAlterarTipoCobranca,  // 211
  toRetornoRecebimentoInstrucaoAlterarValorTitulo,  // 212
  toRetornoRecebimentoInstrucaoAlterarVencimento,  // 213
  toRetornoRecebimentoInstrucaoBaixar,  // 214
  toRetornoRecebimentoInstrucaoCancelarAbatimento,  // 215
  toRetornoRecebimentoInstrucaoCancelarDesconto,  // 216
  toRetornoRecebimentoInstrucaoConcederAbatimento,  // 217
  toRetornoRecebimentoInstrucaoConcederDesconto,  // 218
  toRetornoRecebimentoInstrucaoDispensarJuros,  // 219
  toRetornoRecebimentoInstrucaoNaoProtestar,  // 220
  toRetornoRecebimentoInstrucaoProtestar,  // 221
  toRetornoRecebimentoInstrucaoSustarProtesto,  // 222
  toRetornoReembolsoDevolucaoDescontoVendor,  // 223
  toRetornoReembolsoNaoEfetuado,  // 224
  toRetornoReembolsoTransferenciaDescontoVendor,  // 225
  toRetornoRegistroConfirmado,  // 226
  toRetornoRegistroRecusado,  // 227
  toRetornoRelacaoDeTitulos,  // 228
  toRetornoRemessaRejeitada,  // 229
  toRetornoReservado,  // 230
  toRetornoRetiradoDeCartorio,  // 231
  toRetornoSegundaViaInstrumentoProtesto,  // 232
  toRetornoSegundaViaInstrumentoProtestoCartorio,  // 233
  toRetornoSolicitacaoImpressaoTituloConfirmada,  // 234
  toRetornoSustacaoEnvioCartorio,  // 235
  toRetornoSustadoJudicial,  // 236
  toRetornoTarifaAvisoCobranca,  // 237
  toRetornoTarifaDeManutencaoDeTitulosVencidos,  // 238
  toRetornoTarifaDeRelacaoDasLiquidacoes,  // 239
  toRetornoTarifaEmailCobrancaAtivaEletronica,  // 240
  toRetornoTarifaEmissaoAvisoMovimentacaoTitulos,  // 241
  toRetornoTarifaEmissaoBoletoEnvioDuplicata,  // 242
  toRetornoTarifaExtratoPosicao,  // 243
  toRetornoTarifaInstrucao,  // 244
  toRetornoTarifaMensalBaixasBancosCorrespCarteira,  // 245
  toRetornoTarifaMensalBaixasCarteira,  // 246
  toRetornoTarifaMensalCancelamentoNegativacaoExpressa,  // 247
  toRetornoTarifaMensalEmailCobrancaAtivaEletronica,  // 248
  toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata,  // 249
  toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa,  // 250
  toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao,  // 251
  toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira,  // 252
  toRetornoTarifaMensalLiquidacoesCarteira,  // 253
  toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,  // 254
  toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,  // 255
  toRetornoTarifaMensalSMSCobrancaAtivaEletronica,  // 256
  toRetornoTarifaOcorrencias,  // 257
  toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica,  // 258
  toRetornoTarifaSMSCobrancaAtivaEletronica,  // 259
  toRetornoTipoCobrancaAlterado,  // 260
  toRetornoTituloDDANaoReconhecidoPagador,  // 261
  toRetornoTituloDDAReconhecidoPagador,  // 262
  toRetornoTituloDDARecusadoCIP,  // 263
  toRetornoTituloEmSer,  // 264
  toRetornoTituloJaBaixado,  // 265
  toRetornoTituloNaoExiste,  // 266
  toRetornoTituloPagamentoCancelado,  // 267
  toRetornoTituloPagoEmCheque,  // 268
  toRetornoTituloSustadoJudicialmente,  // 269
  toRetornoTransferenciaCarteira,  // 270
  toRetornoTransferenciaCarteiraBaixa,  // 271
  toRetornoTransferenciaCarteiraEntrada,  // 272
  toRetornoTransferenciaCedente,  // 273
  toRetornoTransitoPagoCartorio,  // 274
  toRetornoVencimentoAlterado,  // 275
  // The return occurrences up to here follow a roughly alphabetical order, which ends at this
  // point. When looking for a name, search to the end of the list before concluding that it is
  // absent.
  toRetornoRejeicaoSacado,  // 276
  toRetornoAceiteSacado,  // 277
  toRetornoLiquidadoOnLine,  // 278
  toRetornoEstornoLiquidacaoOnLine,  // 279
  toRetornoConfirmacaoAlteracaoValorNominal,  // 280
  toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,  // 281
  // The value for no occurrence lies inside the return range and is not 0. A zeroed variable means
  // toRemessaRegistrar, so a field without an occurrence must be set to this member explicitly,
  // and a test for return occurrences from 71 to 293 has to leave out 282.
  toTipoOcorrenciaNenhum,  // 282
  toRetornoConfRecPedidoNegativacao,  // 283
  toRetornoConfRecPedidoExclusaoNegativacao,  // 284
  toRetornoConfEntradaNegativacao,  // 285
  toRetornoEntradaNegativacaoRejeitada,  // 286
  toRetornoConfExclusaoNegativacao,  // 287
  toRetornoExclusaoNegativacaoRejeitada,  // 288
  toRetornoExcusaoNegativacaoOutrosMotivos,  // 289
  toRetornoOcorrenciaInfOutrosMotivos,  // 290
  toRetornoInclusaoNegativacao,  // 291
  toRetornoExclusaoNegativacao,  // 292
  toRetornoEmTransito,  // 293
  // Remittance instructions resume here, above the return range. A test for an instruction
  // therefore needs two parts, at most 70 or at least 294; with only the first part, this member
  // would be taken for something else.
  toRemessaSustarProtestoBaixarTitulo,  // 294
  toRemessaSustarProtestoManterCarteira,  // 295
  // Differs from toRemessaRecusaAlegacaoPagador, ordinal 60, despite the similar name. A member
  // added after this one becomes 297, and any range test that treats everything from 294 up as an
  // instruction would include it, so such tests need checking when a return occurrence is added.
  toRemessaRecusaAlegacaoSacado  // 296
};
