// The classes of the cards folder: the card base, every card class of the table and the cards
// manager, registered in order.
#pragma once

// Queues every class of the folder for registration at engine start.
void RegisterCardsClasses();
