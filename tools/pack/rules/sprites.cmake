# The rules of the sprites product.
